/* The floor of reading a result file: its measurement lines read with sscanf into a record a
   line (the time as seconds, the battery, the counts and the flags), nothing checked beyond
   what sscanf checks. Reads FILE seven times and prints the median's milliseconds; fails when
   a line does not read. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

struct line {
    long long seconds;
    int battery_whole, battery_tenths, pulses_h, bq_m3, shocks, battery_fault, pulses;
};

static long long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097LL + doe - 719468;
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

/* The lines of the file read into a new array; their count, or -1. */
static long read_file(const char* path, struct line** lines) {
    FILE* file = fopen(path, "rb");
    if (!file)
        return -1;
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* text = malloc((size_t)size + 1);
    if (!text || fread(text, 1, (size_t)size, file) != (size_t)size)
        return fclose(file), free(text), -1;
    fclose(file);
    text[size] = 0;
    long capacity = 1024, count = 0;
    *lines = malloc(sizeof **lines * (size_t)capacity);
    int measurements = 0;
    for (char *at = text, *end; *at; at = end + (*end != 0)) {
        end = at + strcspn(at, "\n");
        if (!measurements) {
            /* The heading of the columns, the first line with a tab, ends the header. */
            measurements = memchr(at, '\t', (size_t)(end - at)) != NULL;
            continue;
        }
        if (end == at || (end == at + 1 && *at == '\r'))
            continue;
        struct line l;
        int hour, minute, day, month, year;
        /* One line at a time: sscanf measures the text it is given. */
        const char kept = *end;
        *end = 0;
        const int read = sscanf(at, "%d:%d %d/%d/%d\t%d%*[,.]%d\t%d\t%d\t%d\t%d\t%d", &hour, &minute, &day,
                   &month, &year, &l.battery_whole, &l.battery_tenths, &l.pulses_h, &l.bq_m3,
                   &l.shocks, &l.battery_fault, &l.pulses);
        *end = kept;
        if (read != 12)
            return free(text), -1;
        l.seconds = days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60;
        if (count == capacity)
            *lines = realloc(*lines, sizeof **lines * (size_t)(capacity *= 2));
        (*lines)[count++] = l;
    }
    free(text);
    return count;
}

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    double ms[7];
    long count = 0;
    for (int run = 0; run < 7; ++run) {
        struct line* lines = NULL;
        const double begin = now_ms();
        count = read_file(argv[1], &lines);
        ms[run] = now_ms() - begin;
        free(lines);
        if (count < 0)
            return 1;
    }
    qsort(ms, 7, sizeof *ms, compare);
    printf("read_floor_ms %.1f\nread_floor_lines %ld\n", ms[3], count);
    return 0;
}
