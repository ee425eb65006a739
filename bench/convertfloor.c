/* The floor of the download's conversion: the simplest C program that converts the instrument's
 * 8-byte records into the result file's lines, writes each with its record's hexadecimal to the
 * recovery copy (flushed a reply at a time) and writes the result file, byte for byte as the
 * program does, for the records nivalis-convert-bench makes and the same block and PC time.
 *
 *   nivalis-convert-floor RECORDS RESULT-FILE RECOVERY-COPY
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { RecordsPerReply = 16 };
/* The block and the PC's date and time nivalis-convert-bench converts with. */
static const long long Coefficient = 150;
/* The coefficient, background and period also stand as literal text in both headers main writes,
   so a change here must be made there too. */
static const double Background = 1.5;
static const long long Period = 60;
static const int PcYear = 2027, PcMonth = 1, PcDay = 5, PcHour = 12, PcMinute = 0;

static int leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
static int daysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}
/* The month is tested first because daysIn indexes its table with it. */
static int validDate(int y, int m, int d) {
    return m >= 1 && m <= 12 && d >= 1 && d <= daysIn(y, m);
}
/* Packs a moment within a year into an integer that sorts by time: 6 January 12:00 gives 1061200. */
static int key(int mo, int d, int h, int mi) {
    return ((mo * 100 + d) * 100 + h) * 100 + mi;
}
/* The latest year not after the given one whose two low bits are those of the record: from 2027,
   bits 0 give 2024 and bits 3 give 2027. */
static int latestWithBits(int year, int bits) {
    return year - ((year - bits) & 3);
}

/* Digits come out lowest first and are copied back in reverse; zero still yields one digit. No
   terminator is written: the caller goes on from the returned end. */
static char* number(char* p, long long v) {
    char digits[20];
    int n = 0;
    unsigned long long m = v < 0 ? 0 - (unsigned long long)v : (unsigned long long)v;
    do {
        digits[n++] = (char)('0' + m % 10);
        m /= 10;
    } while (m);
    if (v < 0)
        *p++ = '-';
    while (n)
        *p++ = digits[--n];
    return p;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s RECORDS RESULT COPY\n", argv[0]);
        return 2;
    }
    FILE *in = fopen(argv[1], "rb"), *out = fopen(argv[2], "wb"), *copy = fopen(argv[3], "wb");
    if (!in || !out || !copy)
        return 7;
    fseek(in, 0, SEEK_END);
    long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    /* The extra byte keeps the request above zero for an empty file, where malloc might return
       null. */
    unsigned char* records = malloc((size_t)size + 1);
    if (!records || fread(records, 1, (size_t)size, in) != (size_t)size)
        return 7;
    long count = size / 8;

    /* The day after the PC's date, and that moment within its year. */
    int ly = PcYear, lm = PcMonth, ld = PcDay + 1;
    if (ld > daysIn(ly, lm)) {
        ld = 1;
        if (++lm > 12) {
            lm = 1;
            ++ly;
        }
    }
    const int latestStamp = key(lm, ld, PcHour, PcMinute);

    /* The values are percent-encoded, so each percent sign is doubled for fprintf: %%2C comes out
       as %2C, a comma. */
    fprintf(copy,
            "NIVALIS-RECOVERY 2\nTypeIndex=0\nVersion=12\nMaintenanceDate=\nBackground=1%%2C5\n"
            "BackgroundTime=24%%2C0\nCoefficient=150\nPeriod=60\nNumber=1234\nComment=Bench\n"
            "StartDateTime=00%%3A00%%2001%%2F07%%2F2024\nMeasurementCount=%ld\n"
            "ParameterBlock=\nLINES\n",
            count);
    fflush(copy);
    fprintf(
        out,
        "N\xb0 Sonde : 1234\r\nVersion : 12\r\nCoeff. Radon : 150\r\nBdf : 1,5\r\n"
        "tB : 24,0\r\nPas de mesure : 60mn\r\nCommentaire : Bench\r\nHeure debut : 00:00\r\n"
        "Date debut : 01/07/2024\r\n\r\nNombre de mesures : %ld\r\n"
        "Date    Heure \tBat(volts)\tRn222(Imp/h)\tRn222(Bq/m3)\tChocs\tDef bat\tRn222(Imp)\r\n",
        count);

    static const char hex[] = "0123456789abcdef";
    int previous = 0;
    for (long i = 0; i < count; ++i) {
        const unsigned char* r = records + 8 * i;
        unsigned counter = r[4] | r[5] << 8, word = r[1] | r[2] << 8 | (unsigned)r[3] << 16;
        int c = 0;
        /* A nibble above 9 takes two decimal places, as if its number were written out: 0x001A
           gives 1 * 100 + 10 = 110. */
        for (int s = 12; s >= 0; s -= 4) {
            int nib = (counter >> s) & 0xF;
            c = c * (nib > 9 ? 100 : 10) + nib;
        }
        /* A counter lower than the previous one has wrapped: from 9990 to 5 counts 5 + 9999 - 9990
           = 14. The first record is counted from 0. */
        long long impulses = c >= previous ? c - previous : (long long)c + 9999 - previous;
        previous = c;
        int d[8] = {(word >> 22) & 3, (word >> 18) & 0xF, (word >> 15) & 7, (word >> 11) & 0xF,
                    (word >> 9) & 3,  (word >> 5) & 0xF,  (word >> 4) & 1,  word & 0xF};
        /* This year stands when the digits form no valid date. */
        int bits = r[0] >> 6, year = latestWithBits(PcYear, bits);
        if (d[1] <= 9 && d[3] <= 9 && d[5] <= 9 && d[7] <= 9) {
            int h = 10 * d[0] + d[1], mi = 10 * d[2] + d[3], dd = 10 * d[4] + d[5],
                mo = 10 * d[6] + d[7];
            /* 2000 is a leap year, so 29 February passes here and is tested against the real year
               below. */
            if (h < 24 && mi < 60 && validDate(2000, mo, dd)) {
                int y = latestWithBits(ly, bits);
                /* A moment later than the day after the PC's date belongs to the previous year
                   with the same bits: July with bits 3 becomes 2023, not 2027. */
                if (y == ly && key(mo, dd, h, mi) > latestStamp)
                    y -= 4;
                for (int t = 0; t < 2 && !validDate(y, mo, dd); ++t)
                    y -= 4;
                if (validDate(y, mo, dd))
                    year = y;
            }
        }
        /* With 10 impulses the rate is 8.5 and the concentration 1275: it is computed from the
           unrounded rate, and both are floored only when written. */
        double rate = impulses * 60.0 / (double)Period - Background;
        if (rate < 0)
            rate = 0;
        double conc = (double)Coefficient * rate;
        if (conc < 0)
            conc = 0;
        /* Adding 16, half the divisor, rounds to the nearest tenth: 63 gives 1591 / 32 = 49,
           written 4,9. */
        int tenths = ((r[0] & 0x3F) * 25 + 16) / 32;

        char line[200], *p = line;
        for (int k = 0; k < 8; ++k) {
            *p++ = hex[r[k] >> 4];
            *p++ = hex[r[k] & 0xF];
        }
        *p++ = '\t';
        /* The result file's line starts here, after the hexadecimal that only the recovery copy
           receives. */
        char* text = p;
        static const char after[8] = {0, ':', 0, ' ', 0, '/', 0, '/'};
        for (int k = 0; k < 8; ++k) {
            p = number(p, d[k]);
            if (k % 2 && k < 7)
                *p++ = after[k];
        }
        *p++ = '/';
        p = number(p, year);
        *p++ = '\t';
        p = number(p, tenths / 10);
        *p++ = ',';
        p = number(p, tenths % 10);
        *p++ = '\t';
        p = number(p, (long long)floor(rate));
        *p++ = '\t';
        p = number(p, (long long)floor(conc));
        *p++ = '\t';
        *p++ = (char)('0' + ((r[7] >> 6) & 1));
        *p++ = '\t';
        *p++ = (char)('0' + ((r[7] >> 5) & 1));
        *p++ = '\t';
        p = number(p, impulses);
        fwrite(text, 1, (size_t)(p - text), out);
        fwrite("\r\n", 1, 2, out);
        *p++ = '\n';
        fwrite(line, 1, (size_t)(p - line), copy);
        /* The second test flushes a last, partial reply: 40 records are flushed after 16, 32 and
           40. */
        if ((i + 1) % RecordsPerReply == 0 || i + 1 == count)
            fflush(copy);
    }
    /* Closing writes out what is still buffered, so a full disk may show only here. */
    return fclose(out) == 0 && fclose(copy) == 0 ? 0 : 7;
}
