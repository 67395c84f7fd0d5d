/* The yardstick: the least a program can do for one purchase with C stdio,
   the same reads, the same console output and the same one-line append.
   It checks nothing; it is the floor the benchmark measures against. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    char* date = NULL;
    char* car_type = NULL;
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;

    fputs("Please enter todays DATE:  using the separators __/__/____\n\n", stdout);
    fflush(stdout);
    if (scanf("%ms", &date) != 1) {
        return 1;
    }
    fputs("\nPlease enter the CAR TYPE\n\n", stdout);
    fflush(stdout);
    if (scanf("%ms", &car_type) != 1) {
        return 1;
    }
    fputs("\nPlease enter the cars ODOMETER reading \n\n", stdout);
    fflush(stdout);
    if (scanf("%lf", &odometer) != 1) {
        return 1;
    }
    fputs("\nPlease enter the FUEL QTY PURCHASED in litres\n\n", stdout);
    fflush(stdout);
    if (scanf("%lf", &fuel_quantity) != 1) {
        return 1;
    }
    fputs("\nPlease enter the TOTAL COST of fuel\n\n", stdout);
    fflush(stdout);
    if (scanf("%lf", &total_cost) != 1) {
        return 1;
    }
    printf("\nYou have entered the follwoing: \n\n On the %s  you purchased fuel for the  %s\n you have the Odometer "
           "reading %g Kilometers and you obtained %g lites of\n fuel with a total cost of $ %g",
           date, car_type, odometer, fuel_quantity, total_cost);

    FILE* record = fopen("ostrelin.txt", "a");
    if (record != NULL) {
        fprintf(record, "%s\t%s\t%g\t%g\t%g\n", date, car_type, odometer, fuel_quantity, total_cost);
        fclose(record);
    }
    fputs("\n\n Thank you\n\n\nPlease press ENTER twice to exit...\n", stdout);
    fflush(stdout);
    if (getchar() != EOF && getchar() != EOF) {
        ungetc(getchar(), stdin);
    }
    free(date);
    free(car_type);
    return 0;
}
