/*
 * Writes the report as one HTML document, straight to a stream, from content gathered beforehand.
 * write_html_page puts out the head and the header, then calls the section functions in the order
 * they stand on the page. The summary and period sections share table_head and table_row, which
 * must be given the same column list. Words from the record file are escaped as they go into the
 * tables, the cards and the problem list, while fixed words and ids go out as they are. The
 * sections keep no state between them; what ties them together is the id "problems", which the
 * header and the cards link to.
 */
#include "page/html_page.hpp"

#include "page/time_charts.hpp"
#include "writing/change_text.hpp"
#include "writing/figure_text.hpp"
#include "writing/generator_mark.hpp"
#include "writing/report_rows.hpp"
#include "writing/svg_frame.hpp"
#include "writing/xml_text.hpp"

#include <ostream>

namespace {

// Inline, as the content security policy allows nothing else; light and
// dark as the reader's system prefers; A4 on paper.
constexpr std::string_view style = R"(:root { color-scheme: light dark; --text: #1b1b1b; --page: #ffffff; --muted: #595959; --rule: #d9d9d9; --head: #f2f2f2; }
@media (prefers-color-scheme: dark) { :root { --text: #e6e6e6; --page: #161616; --muted: #a6a6a6; --rule: #3d3d3d; --head: #242424; } }
body { margin: 0 auto; max-width: 64rem; padding: 1rem; font: 16px/1.45 system-ui, -apple-system, "Segoe UI", sans-serif; color: var(--text); background: var(--page); }
h1 { font-size: 1.6rem; margin: .5rem 0 .25rem; overflow-wrap: break-word; }
h2 { font-size: 1.25rem; margin: 2rem 0 .5rem; }
p.about, p.note { color: var(--muted); margin: .25rem 0; }
p.named { margin: .5rem 0; padding: .4rem .6rem; border-left: 4px solid #E69F00; background: var(--head); }
a { color: inherit; }
.scroll { overflow-x: auto; max-width: 100%; }
.scroll :is(th, td):first-child { position: sticky; left: 0; background: var(--page); }
.scroll thead th:first-child, .scroll tr.total :is(th, td):first-child { background: var(--head); }
.glance { display: grid; grid-template-columns: repeat(auto-fill, minmax(17rem, 1fr)); gap: .75rem; margin: 1rem 0; }
.car { border: 1px solid var(--rule); border-radius: .4rem; padding: .5rem .75rem; }
.car h3 { font-size: 1.05rem; margin: 0 0 .35rem; overflow-wrap: break-word; }
.car dl { margin: 0; }
.car dl div { display: flex; justify-content: space-between; gap: .75rem; padding: .1rem 0; }
.car dt { color: var(--muted); }
.car dd { margin: 0; font-variant-numeric: tabular-nums; font-weight: 600; white-space: nowrap; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: .3rem .6rem; border-bottom: 1px solid var(--rule); white-space: nowrap; text-align: left; vertical-align: bottom; }
thead th { background: var(--head); font-weight: 600; }
th.figure, td.figure { text-align: right; }
th .unit { display: block; font-weight: 400; color: var(--muted); font-size: .85em; }
tbody th { font-weight: 400; white-space: normal; min-width: 6rem; max-width: 14rem; }
tr.total th, tr.total td { font-weight: 600; background: var(--head); }
figure { margin: 1.5rem 0; }
figure svg { display: block; width: 100%; max-width: 960px; height: auto; border: 1px solid var(--rule); }
figure svg.narrow { display: none; }
pre { white-space: pre-wrap; overflow-wrap: anywhere; font-size: .85rem; background: var(--head); padding: .75rem; }
@media screen and (max-width: 40rem) {
  figure svg.wide { display: none; }
  figure svg.narrow { display: block; }
}
@media (max-width: 40rem) {
  body { font-size: 14px; padding: .5rem; }
  th, td { padding: .25rem .35rem; }
  tbody th { min-width: 4.5rem; }
}
@media print {
  @page { size: A4; margin: 15mm; }
  :root { --text: #000000; --page: #ffffff; --muted: #444444; --rule: #bbbbbb; --head: #eeeeee; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  .scroll { overflow: visible; }
  .scroll :is(th, td):first-child { position: static; }
  table, figure, .car { break-inside: avoid; }
}
)";

// Takes the same column list as table_row, so that head and body cells line up and numbers are
// aligned alike in both. The table element itself is the caller's to open and close.
void table_head(std::ostream& output, const std::vector<text_table::column>& columns)
{
    output << "<thead><tr>";
    for (const text_table::column& column : columns) {
        output << "<th scope=\"col\"" << (column.figure ? " class=\"figure\"" : "") << '>'
               << escape_for_xml(column.heading);
        // The style makes the unit a block, so it stands on a line of its own under the heading; a
        // column without one gets no span.
        if (!column.unit.empty()) {
            output << "<span class=\"unit\">" << escape_for_xml(column.unit) << "</span>";
        }
        output << "</th>";
    }
    output << "</tr></thead>\n";
}

// A row whose cell `heading_cell` heads it; `car_type` stands in that
// cell as the file has it, escaped for the page rather than the terminal.
void table_row(std::ostream& output, const std::vector<text_table::column>& columns,
               const std::vector<std::string>& cells, std::size_t heading_cell, std::string_view car_type, bool total)
{
    output << (total ? "<tr class=\"total\">" : "<tr>");
    // The shorter of the two lists ends the row, so neither is read past its end when their
    // lengths differ.
    for (std::size_t index = 0; index < cells.size() && index < columns.size(); ++index) {
        const bool heads = index == heading_cell;
        // What cells holds at the heading cell is dropped in favour of car_type. Both arms are
        // views, so nothing is copied before the escaping.
        const std::string text = escape_for_xml(heads ? car_type : std::string_view(cells[index]));
        // As a th in the table's body the car type may wrap, up to 14rem wide, while the td cells
        // stay on one line.
        output << (heads ? "<th scope=\"row\"" : "<td") << (columns[index].figure ? " class=\"figure\"" : "") << '>'
               << text << (heads ? "</th>" : "</td>");
    }
    output << "</tr>\n";
}

// The head is written even where no row follows, and the note below the table then says why it is
// empty.
void summary_section(std::ostream& output, const page_content& content)
{
    const std::vector<text_table::column> columns = summary_columns(content.unit, content.units);
    output << "<section aria-labelledby=\"per-car-type\">\n<h2 id=\"per-car-type\">Per car type</h2>\n"
           << "<div class=\"scroll\"><table>\n";
    table_head(output, columns);
    output << "<tbody>\n";
    for (const figure_row& row : content.summary) {
        table_row(output, columns, summary_table_cells(row, content.units), 0, row.car_type, false);
    }
    // The total goes through table_row like a car type, with total_name as its heading; the last
    // argument gives it the bold, shaded style.
    if (content.summary_total) {
        table_row(output, columns, summary_table_cells(*content.summary_total, content.units), 0, total_name, true);
    }
    output << "</tbody></table></div>\n";
    if (content.summary.empty()) {
        output << "<p class=\"note\">No purchase to show.</p>\n";
    }
    output << "</section>\n";
}

// Serves both the table of years and that of months. The id is written twice, on the heading and
// as the section's label, so it must be unique on the page. The id, name and note are not escaped
// here: the calls below build them from fixed words and counts, and a new caller must pass text
// fit for HTML.
void period_section(std::ostream& output, std::string_view id, std::string_view name,
                    const std::vector<period_figure_row>& rows, economy_unit unit, const measure_units& units,
                    std::string_view note)
{
    const std::vector<text_table::column> columns = period_columns(unit, units);
    output << "<section aria-labelledby=\"" << id << "\">\n<h2 id=\"" << id << "\">" << name << "</h2>\n";
    if (!note.empty()) {
        output << "<p class=\"note\">" << note << "</p>\n";
    }
    output << "<div class=\"scroll\"><table>\n";
    table_head(output, columns);
    output << "<tbody>\n";
    for (const period_figure_row& each : rows) {
        // The car type heads the row from cell 1 here, not cell 0 as in the summary. The first
        // column, which the style keeps in view while scrolling, is therefore a td in these rows,
        // which is why that rule names both th and td.
        table_row(output, columns, period_cells(each.period, each.row, figure_style::rounded, units), 1, each.row.car_type,
                  each.total);
    }
    output << "</tbody></table></div>\n";
    if (rows.empty()) {
        output << "<p class=\"note\">No dated purchase to show.</p>\n";
    }
    output << "</section>\n";
}

// Writes a card for each glance in the order given: a list of figures, then notes that appear
// where they apply. Words about the cards as a whole come after the grid is closed, so they don't
// become cells of it.
void glance_section(std::ostream& output, const page_content& content)
{
    output << "<section aria-labelledby=\"at-a-glance\">\n<h2 id=\"at-a-glance\">At a glance</h2>\n"
           << "<div class=\"glance\">\n";
    // The heading is the same for the whole page, so it is escaped once, ahead of the loop.
    const std::string economy = escape_for_xml(names_of(content.unit).heading);
    for (const page_content::glance& glance : content.glances) {
        const figure_row& row = glance.row;
        // A fuel counted in kilograms is headed kg/100 km whatever unit the page is in. A car type
        // without a dated purchase shows a dash for its last one.
        output << "<article class=\"car\">\n<h3>" << escape_for_xml(row.car_type) << "</h3>\n<dl>\n"
               << "<div><dt>" << (row.fuel == fuel_measure::kilograms ? "kg/100 km" : economy) << "</dt><dd>"
               << rounded_figure(row.economy, 1) << "</dd></div>\n"
               << "<div><dt>cost " << names_of(content.unit).cost_words << "</dt><dd>" << rounded_figure(row.cost_per_100, 2)
               << "</dd></div>\n"
               << "<div><dt>spent, last 12 months</dt><dd>" << rounded_figure(glance.cost_last_12_months, 2)
               << "</dd></div>\n"
               << "<div><dt>spent in all</dt><dd>" << rounded_figure(row.cost, 2) << "</dd></div>\n"
               << "<div><dt>last purchase</dt><dd>"
               << (glance.last_purchase ? iso_date_text(*glance.last_purchase) : std::string("-")) << "</dd></div>\n"
               << "</dl>\n";
        // What moved for good, and the season: a sentence each.
        const auto sentence = [&output](std::string words) {
            // The words are taken by value so that their first letter can be raised in place. A
            // letter from a to z is moved to its capital, and a digit or other character stays as
            // it is. The text must not be empty, as front() needs a character.
            words.front() = words.front() >= 'a' && words.front() <= 'z' ? static_cast<char>(words.front() - 'a' + 'A')
                                                                          : words.front();
            // The full stop is added here, so the words passed in come without one.
            output << "<p class=\"note\">" << escape_for_xml(words) << ".</p>\n";
        };
        if (glance.latest_change) {
            sentence(change_words(*glance.latest_change, content.unit));
        }
        if (glance.season) {
            sentence(season_words(*glance.season, content.unit));
        }
        // A count of 1 reads "1 purchase in question" and 3 reads "3 purchases in question"; 0
        // writes nothing. The link leads to the heading in problem_section.
        if (glance.in_question > 0) {
            output << "<p class=\"note\"><a href=\"#problems\">" << glance.in_question
                   << (glance.in_question == 1 ? " purchase" : " purchases") << " in question</a>, named below.</p>\n";
        }
        // One note covers both flags. The outer test has ruled out that both were judged, so
        // figures judged means that the prices were not; if neither was judged, the words are
        // "figures and prices".
        if (!glance.figures_judged || !glance.prices_judged) {
            output << "<p class=\"note\">Taken as recorded: its "
                   << (glance.figures_judged ? "prices" : glance.prices_judged ? "figures" : "figures and prices")
                   << " spread too widely for a slip to stand out.</p>\n";
        }
        // Without a marked full fill there is no stretch from one full tank to the next to
        // measure, so the card says what its average rests on instead.
        if (glance.never_marked_full) {
            output << "<p class=\"note\">No purchase is marked as a full fill: its figure is all the fuel bought "
                      "after its first purchase over the distance from its first reading to its last.</p>\n";
        }
        output << "</article>\n";
    }
    output << "</div>\n";
    if (content.glances.empty()) {
        output << "<p class=\"note\">No purchase to show.</p>\n";
    }
    // The page builder fills the cards in order of purchases, with ties in the order of the file.
    // A car type left out can thus have as many purchases as the last one shown, hence "as many
    // purchases or fewer".
    if (content.glances_left_out > 0) {
        output << "<p class=\"note\">and " << counted_car_types(content.glances_left_out, "more")
               << " with as many purchases or fewer, in the table of car types below.</p>\n";
    }
    // Written with or without cards; it also closes the section, so it has to stay last.
    output << "<p class=\"note\">The last 12 months are those up to the file's last purchase; an average is "
              "the fuel burnt over the stretches with a figure, over their distance.</p>\n</section>\n";
}

// The narrow drawings are hidden by default and swapped in on screens up to 40rem wide, so paper
// gets the wide ones whatever its width. Without those style rules both drawings of a chart would
// show.
void chart_section(std::ostream& output, const page_content& content)
{
    // Each chart drawn wide and narrow; the style shows the one that fits.
    output << "<section aria-labelledby=\"charts\">\n<h2 id=\"charts\">Charts</h2>\n";
    // The wide pass opens the figure element and the narrow pass closes it, so false must come
    // first; the other way round the closing tag would precede the opening one. The two loops
    // below rely on the same order.
    for (const bool narrow : {false, true}) {
        output << (narrow ? "" : "<figure>\n");
        write_svg_chart(output, content.economy_lines, content.unit, svg_placement::in_page, narrow,
                        content.undated_figures);
        output << (narrow ? "</figure>\n" : "");
    }
    // The cost and price charts read the same spending data, so both cover the same slots of time.
    for (const bool narrow : {false, true}) {
        output << (narrow ? "" : "<figure>\n");
        write_cost_chart(output, content.spending, narrow);
        output << (narrow ? "</figure>\n" : "");
    }
    for (const bool narrow : {false, true}) {
        output << (narrow ? "" : "<figure>\n");
        write_price_chart(output, content.spending, content.units, narrow);
        output << (narrow ? "</figure>\n" : "");
    }
    output << "</section>\n";
}

// The heading's id is the target of the links in the header and on the cards, so the section is
// written even with nothing to list.
void problem_section(std::ostream& output, const page_content& content)
{
    output << "<section aria-labelledby=\"problems\">\n<h2 id=\"problems\">Lines skipped or named</h2>\n";
    if (content.problems.empty()) {
        output << "<p class=\"note\">None: every line of the file is a purchase.</p>\n";
    } else {
        output << "<pre>";
        // A pre element keeps spaces and line breaks but still reads markup, so the lines need
        // escaping here too.
        for (const std::string& line : content.problems) {
            output << escape_for_xml(line) << '\n';
        }
        output << "</pre>\n";
    }
    output << "</section>\n";
}

// A file's name without its folders: a page is kept and sent, and a
// dropped file's whole path names the person's own folders.
std::string_view name_without_folders(std::string_view path)
{
#ifdef _WIN32
    // On Windows a backslash or a drive's colon ends a folder part as well: both C:\fuel\a.txt and
    // C:a.txt give a.txt.
    constexpr std::string_view separators = "/\\:";
#else
    // Elsewhere a backslash and a colon may be part of a file's name, so the slash alone divides.
    constexpr std::string_view separators = "/";
#endif
    const std::size_t last = path.find_last_of(separators);
    // This is a view into the caller's string and must not outlive it; record_names_text copies it
    // at once.
    const std::string_view name = last == std::string_view::npos ? path : path.substr(last + 1);
    // A path that ends in a separator, such as "records/", leaves nothing after it; the whole path
    // is then given, so that the title still has a name.
    return name.empty() ? path : name;
}

// "a.txt", "a.txt and b.txt", "a.txt, b.txt and c.txt".
std::string record_names_text(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) {
            // With three names, index 1 is preceded by a comma and index 2, the last, by "and"; a
            // single name gets neither.
            text += index + 1 == names.size() ? " and " : ", ";
        }
        // Names are escaped here, so the joined text goes into the page as it is; escaping it
        // again would show the entities to the reader.
        text += names[index] == "-" ? std::string("standard input")
                                    : escape_for_xml(std::string(name_without_folders(names[index])));
    }
    return text;
}

}  // namespace

// Works in one pass from top to bottom, so the order of the calls is the order on the page. The
// section functions close what they open; header and main are opened and closed here.
void write_html_page(std::ostream& output, const page_content& content)
{
    const std::string record = record_names_text(content.record_names);
    // The policy lets inline style through and blocks the rest, so a script, image or web font
    // added to the page would not load until the policy named it. chart_style follows style in the
    // same element, so it wins where two rules are equally specific.
    output << "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
           << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           << page_generator_line() << "\n<title>Fuel report of " << record << "</title>\n<style>\n" << style << chart_style << "</style>\n</head>\n<body>\n"
           << "<header>\n<h1>Fuel report of " << record << "</h1>\n<p class=\"about\">";
    if (content.first_date && content.last_date) {
        output << "Purchases dated " << iso_date_text(*content.first_date) << " to " << iso_date_text(*content.last_date);
    } else {
        output << "No dated purchase";
    }
    if (content.from && content.to) {
        output << ", counting those from " << iso_date_text(*content.from) << " to " << iso_date_text(*content.to);
    } else if (content.from || content.to) {
        // Exactly one end of the range is set here, so without a first day the last day can be
        // read unchecked. With neither end set nothing is added.
        output << ", counting those " << (content.from ? "from " + iso_date_text(*content.from) + " on"
                                                        : "up to " + iso_date_text(*content.to));
    }
    output << "; fuel economy in " << escape_for_xml(names_of(content.unit).words) << ".</p>\n";
    // The count is problem_lines and not the size of problems, as that list names the first in
    // full and then gives counts. One line in one file reads "1 line of the file is"; three in two
    // files read "3 lines of the files are".
    if (content.problem_lines > 0) {
        output << "<p class=\"named\"><a href=\"#problems\">" << content.problem_lines
               << (content.problem_lines == 1 ? " line" : " lines")
               << (content.record_names.size() > 1 ? " of the files</a> " : " of the file</a> ")
               << (content.problem_lines == 1 ? "is" : "are")
               << " skipped or in question; the list at the end says what the report did with each.</p>\n";
    }
    output << "</header>\n<main>\n";
    // What people come for first, then the pictures, then the detail.
    glance_section(output, content);
    chart_section(output, content);
    summary_section(output, content);
    // A fleet's months and years show the car types with the most
    // purchases; a line says which and how to get every one.
    const std::size_t left_out = content.car_types_left_out_of_periods;
    // The words both notes share, empty when no car type is left out. With 5 car types in the
    // tables and 12 in the summary it begins "The 5 car types with the most purchases (of 12".
    const std::string of_the_most =
        left_out == 0 ? std::string()
                      : "The " + std::to_string(content.car_types_in_periods) + " car types with the most purchases (of " +
                            std::to_string(content.summary.size()) +
                            ", the first in the file among as many) and the total of all";
    // Without year rows the whole section goes, heading included, whereas the months are written
    // even when empty, with a note saying so.
    if (!content.year_rows.empty()) {
        period_section(output, "per-year", "Per year", content.year_rows, content.unit, content.units,
                       left_out == 0 ? std::string() : of_the_most + "; --by year --tsv gives every car type.");
    }
    // This note is not empty in either case, as the limit of 24 months holds even where no car
    // type is left out.
    period_section(output, "per-month", "Per month", content.month_rows, content.unit, content.units,
                   left_out == 0 ? std::string("The last 24 months of the file; --by month --tsv gives every month.")
                                 : of_the_most + ", over the last 24 months of the file; --by month --tsv gives every "
                                                 "month and car type.");
    problem_section(output, content);
    output << "</main>\n</body>\n</html>\n";
}
