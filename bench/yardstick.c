/* The yardstick: the least a program can do for one purchase with C stdio,
   the same reads, the same console output and the same one-line append.
   It checks nothing; it is the floor the benchmark measures against. With
   --flush it also puts the line on the storage device before the thanks,
   as the program does. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Shows the prompt, then reads one value by the scanf format. */
static int ask(const char* prompt, const char* format, void* target)
{
    fputs(prompt, stdout);
    fflush(stdout);
    return scanf(format, target) == 1;
}

int main(int argument_count, char** arguments)
{
    const int flush = argument_count > 1 && strcmp(arguments[1], "--flush") == 0;
    char* date = NULL;
    char* car_type = NULL;
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;

    if (!ask("Please enter todays DATE:  using the separators __/__/____\n\n", "%ms", &date) ||
        !ask("\nPlease enter the CAR TYPE\n\n", "%ms", &car_type) ||
        !ask("\nPlease enter the cars ODOMETER reading \n\n", "%lf", &odometer) ||
        !ask("\nPlease enter the FUEL QTY PURCHASED in litres\n\n", "%lf", &fuel_quantity) ||
        !ask("\nPlease enter the TOTAL COST of fuel\n\n", "%lf", &total_cost)) {
        return 1;
    }
    printf("\nYou have entered the follwoing: \n\n On the %s  you purchased fuel for the  %s\n you have the Odometer "
           "reading %g Kilometers and you obtained %g lites of\n fuel with a total cost of $ %g",
           date, car_type, odometer, fuel_quantity, total_cost);

    FILE* record = fopen("ostrelin.txt", "a");
    if (record != NULL) {
        fprintf(record, "%s\t%s\t%g\t%g\t%g\n", date, car_type, odometer, fuel_quantity, total_cost);
        fflush(record);
        if (flush) {
            fdatasync(fileno(record));
        }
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
