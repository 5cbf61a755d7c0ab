// Writes the cells, merges and fonts of an xlsx_cell_dump file as a
// workbook with libxlsxwriter, the way a C program would.
//   xlsxwriter_peer DUMP.txt OUT.xlsx
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Undoes the dump's escapes in place.
void unescape(char *text) {
  // Unescapes in place, since each two-character escape shrinks to one character and `out` never
  // passes `in`. For example, "\\t" becomes a tab and "\\\\" becomes a single backslash; any other
  // escaped character is kept as it is. A backslash at the very end is copied unchanged.
  char *out = text;
  for (char *in = text; *in; ++in) {
    if (*in == '\\' && in[1]) {
      ++in;
      *out++ = *in == 't' ? '\t' : *in == 'n' ? '\n' : *in == 'r' ? '\r' : *in;
    } else {
      *out++ = *in;
    }
  }
  *out = '\0';
}

// The fields of a line, split at tabs in place; returns their count.
int split(char *line, char **fields, int max) {
  // After `max` fields, the rest of the line stays in the last field, tabs included. A trailing
  // tab yields an empty last field, so "T\t1\t1\t0\t" has 5 fields.
  int count = 0;
  line[strcspn(line, "\n")] = '\0';
  fields[count++] = line;
  for (char *p = line; *p && count < max; ++p) {
    if (*p == '\t') {
      *p = '\0';
      fields[count++] = p + 1;
    }
  }
  return count;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: xlsxwriter_peer DUMP.txt OUT.xlsx\n");
    return 2;
  }
  FILE *in = fopen(argv[1], "r");
  if (!in) {
    perror(argv[1]);
    return 1;
  }
  lxw_workbook *book = workbook_new(argv[2]);
  lxw_worksheet *sheet = nullptr;
  std::vector<lxw_format *> formats;
  char *line = nullptr;
  size_t capacity = 0;
  char *f[6];
  // getline grows and reuses one buffer for every line; it is freed once after the loop.
  while (getline(&line, &capacity, in) > 0) {
    int n = split(line, f, 6);
    // The dump writes S before a sheet's records and F before a format's first use, so `sheet` and
    // formats[id] are already set here; lines with other letters are skipped.
    switch (f[0][0]) {
      case 'S':
        unescape(f[1]);
        sheet = workbook_add_worksheet(book, f[1]);
        break;
      case 'M':
        // The dump counts from 1 and libxlsxwriter counts from 0, hence the - 1.
        worksheet_merge_range(sheet, atoi(f[1]) - 1, atoi(f[2]) - 1, atoi(f[3]) - 1, atoi(f[4]) - 1, "", nullptr);
        break;
      case 'F': {
        size_t id = strtoul(f[1], nullptr, 10);
        // Growing the vector lets ids arrive in any order.
        if (id >= formats.size()) formats.resize(id + 1);
        lxw_format *format = workbook_add_format(book);
        if (atoi(f[2])) format_set_bold(format);
        if (atoi(f[3])) format_set_italic(format);
        format_set_font_size(format, strtod(f[4], nullptr));
        unescape(f[5]);
        // "General" is left as the format's default.
        if (strcmp(f[5], "General") != 0) format_set_num_format(format, f[5]);
        formats[id] = format;
        break;
      }
      case 'N':
      case 'T':
      case 'E': {
        lxw_row_t row = static_cast<lxw_row_t>(atoi(f[1])) - 1;
        lxw_col_t column = static_cast<lxw_col_t>(atoi(f[2])) - 1;
        lxw_format *format = formats[strtoul(f[3], nullptr, 10)];
        if (f[0][0] == 'N') {
          worksheet_write_number(sheet, row, column, strtod(f[4], nullptr), format);
        } else if (f[0][0] == 'T' && n > 4) {
          unescape(f[4]);
          worksheet_write_string(sheet, row, column, f[4], format);
        } else {
          worksheet_write_blank(sheet, row, column, format);
        }
        break;
      }
    }
  }
  free(line);
  fclose(in);
  // workbook_close writes the file, and its error is reported.
  lxw_error error = workbook_close(book);
  if (error != LXW_NO_ERROR) {
    fprintf(stderr, "%s\n", lxw_strerror(error));
    return 1;
  }
  return 0;
}
