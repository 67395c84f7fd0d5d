// The yardstick for a large log: the per-car sums of the report's summary
// (purchases, distance, litres, cost, the full-to-full averages and the
// range of stretch figures) as an analyst would ask DuckDB for them, with
// window functions and no judging of slips.
// usage: node duckdb_summary.mjs RECORD_FILE, with @duckdb/node-api in a
// node_modules folder beside this file.
import { DuckDBInstance } from '@duckdb/node-api';

const file = process.argv[2].replaceAll("'", "''");
const instance = await DuckDBInstance.create(':memory:');
const connection = await instance.connect();
const query = `
WITH lines AS (
  SELECT row_number() OVER () AS line, car, odometer, litres, cost
  FROM read_csv('${file}', delim = '\\t', header = false, quote = '', escape = '', auto_detect = false,
                columns = {'date': 'VARCHAR', 'car': 'VARCHAR', 'odometer': 'DOUBLE', 'litres': 'DOUBLE',
                           'cost': 'DOUBLE'},
                ignore_errors = true)
), stretches AS (
  SELECT *, lag(odometer) OVER car_order AS previous, first_value(litres) OVER car_order AS first_litres,
         first_value(cost) OVER car_order AS first_cost
  FROM lines WINDOW car_order AS (PARTITION BY car ORDER BY line)
)
SELECT car, count(*), arg_max(odometer, line) - arg_min(odometer, line) AS distance, sum(litres), sum(cost),
       100 * (sum(litres) - any_value(first_litres)) / (arg_max(odometer, line) - arg_min(odometer, line)),
       100 * (sum(cost) - any_value(first_cost)) / (arg_max(odometer, line) - arg_min(odometer, line)),
       sum(cost) / sum(litres),
       min(CASE WHEN odometer > previous THEN 100 * litres / (odometer - previous) END),
       max(CASE WHEN odometer > previous THEN 100 * litres / (odometer - previous) END)
FROM stretches GROUP BY car ORDER BY min(line)`;
const result = await connection.runAndReadAll(query);
for (const row of result.getRows()) {
  console.log(row.map(String).join('\t'));
}
