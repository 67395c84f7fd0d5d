/* The same-job floor for a long word: read it with getc into a buffer grown
   by doubling, show it back, and append the record line in one gathering write. The
   other entries are read as plainly as the job allows. It checks nothing;
   the benchmark measures the program against it. With --flush it also puts
   the line on the storage device, as the program does. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <unistd.h>

/* Reads one whitespace-delimited word into a buffer grown by doubling. */
static char* read_word(size_t* length)
{
    int character;
    while ((character = getc(stdin)) == ' ' || character == '\n' || character == '\t' || character == '\r') {
    }
    size_t capacity = 16;
    size_t used = 0;
    char* word = malloc(capacity);
    while (character != EOF && character != ' ' && character != '\n' && character != '\t' && character != '\r') {
        if (used == capacity) {
            capacity *= 2;
            word = realloc(word, capacity);
        }
        word[used++] = (char)character;
        character = getc(stdin);
    }
    *length = used;
    return word;
}

int main(int argument_count, char** arguments)
{
    const int flush = argument_count > 1 && strcmp(arguments[1], "--flush") == 0;
    size_t date_length = 0;
    size_t car_length = 0;
    double odometer = 0;
    double fuel_quantity = 0;
    double total_cost = 0;
    char* date = read_word(&date_length);
    char* car_type = read_word(&car_length);
    if (scanf("%lf %lf %lf", &odometer, &fuel_quantity, &total_cost) != 3) {
        return 1;
    }
    fwrite(date, 1, date_length, stdout);
    fwrite(car_type, 1, car_length, stdout);
    printf(" %g %g %g\n", odometer, fuel_quantity, total_cost);
    fflush(stdout);

    char numbers[128];
    const int numbers_length = snprintf(numbers, sizeof numbers, "\t%g\t%g\t%g\n", odometer, fuel_quantity, total_cost);
    struct iovec pieces[] = {{date, date_length}, {"\t", 1}, {car_type, car_length}, {numbers, (size_t)numbers_length}};
    const size_t line_length = date_length + 1 + car_length + (size_t)numbers_length;
    const int record = open("ostrelin.txt", O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (record < 0 || writev(record, pieces, 4) != (ssize_t)line_length || (flush && fdatasync(record) != 0)) {
        return 1;
    }
    close(record);
    free(date);
    free(car_type);
    return 0;
}
