// Writes the cells, merges and fonts of an xlsx_cell_dump file as a
// workbook with exceljs's streaming writer (shared strings and styles on),
// reading the dump line by line.
//   node exceljs_peer.js DUMP.txt OUT.xlsx
'use strict';
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const ExcelJS = require(path.join(__dirname, 'node_modules', 'exceljs'));

const unescape = text => text.replace(/\\(.)/g, (_, c) => (c === 't' ? '\t' : c === 'n' ? '\n' : c === 'r' ? '\r' : c));

async function main() {
  const [dump, out] = process.argv.slice(2);
  const book = new ExcelJS.stream.xlsx.WorkbookWriter({ filename: out, useSharedStrings: true, useStyles: true });
  const styles = [];
  let sheet = null;
  let row = null;
  const lines = readline.createInterface({ input: fs.createReadStream(dump), crlfDelay: Infinity });
  for await (const line of lines) {
    const f = line.split('\t');
    switch (f[0]) {
      case 'S':
        if (sheet) sheet.commit();
        sheet = book.addWorksheet(unescape(f[1]));
        row = null;
        break;
      case 'M':
        sheet.mergeCells(+f[1], +f[2], +f[3], +f[4]);
        break;
      case 'F': {
        const style = { font: { name: 'Arial', size: +f[4], bold: f[2] === '1', italic: f[3] === '1' } };
        const format = unescape(f[5]);
        if (format !== 'General') style.numFmt = format;
        styles[+f[1]] = style;
        break;
      }
      default: {
        const r = +f[1];
        if (row && row.number !== r) row.commit();
        row = sheet.getRow(r);
        const cell = row.getCell(+f[2]);
        if (f[0] === 'N') cell.value = +f[4];
        else if (f[0] === 'T') cell.value = unescape(f[4]);
        cell.style = styles[+f[3]];
      }
    }
  }
  if (sheet) sheet.commit();
  await book.commit();
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
