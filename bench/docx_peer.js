// Writes the body a docx_table_dump describes with the docx package: the
// paragraph styles by name, the paragraphs, page breaks and tables with
// their merged cells, as a docx user would.
//   node docx_peer.js DUMP OUT.docx
const fs = require("fs");
const readline = require("readline");
const path = require("path");
const docx = require(path.join(__dirname, "node_modules", "docx"));

function unescape(text) {
  return text.replace(/\\(.)/g, (_, c) => ({ t: "\t", n: "\n", r: "\r", "\\": "\\" })[c] ?? c);
}

// A style id from its name: the letters and digits of the name.
function styleId(name) {
  return name.replace(/[^A-Za-z0-9]/g, "") || "Style";
}

function paragraph(style, text) {
  const options = { children: text ? [new docx.TextRun(text)] : [] };
  if (style) options.style = styleId(style);
  return new docx.Paragraph(options);
}

async function main() {
  const [dump, out] = process.argv.slice(2);
  const styles = [];
  const body = [];
  let table = null;
  const lines = readline.createInterface({ input: fs.createReadStream(dump, "utf8"), crlfDelay: Infinity });
  for await (const line of lines) {
    const record = line.split("\t").map(unescape);
    switch (record[0]) {
      case "S":
        styles.push({ id: styleId(record[1]), name: record[1], run: {} });
        break;
      case "P":
        body.push(paragraph(record[1], record[2]));
        break;
      case "B":
        body.push(new docx.Paragraph({ children: [new docx.PageBreak()] }));
        break;
      case "T":
        table = { columns: Number(record[1]), rows: [] };
        break;
      case "R":
        table.rows.push([]);
        break;
      case "C":
        table.rows[table.rows.length - 1].push({ span: Number(record[1]), merge: record[2], paragraphs: [] });
        break;
      case "Q": {
        const row = table.rows[table.rows.length - 1];
        row[row.length - 1].paragraphs.push(paragraph(record[1], record[2]));
        break;
      }
      case "E": {
        const width = Math.floor(8306 / Math.max(table.columns, 1));
        body.push(
          new docx.Table({
            columnWidths: Array(table.columns).fill(width),
            rows: table.rows.map(
              (cells) =>
                new docx.TableRow({
                  children: cells.map((cell) => {
                    const options = { children: cell.paragraphs.length ? cell.paragraphs : [new docx.Paragraph({})] };
                    if (cell.span > 1) options.columnSpan = cell.span;
                    if (cell.merge === "restart") options.verticalMerge = docx.VerticalMergeType.RESTART;
                    if (cell.merge === "continue") options.verticalMerge = docx.VerticalMergeType.CONTINUE;
                    return new docx.TableCell(options);
                  }),
                }),
            ),
          }),
        );
        table = null;
        break;
      }
    }
  }
  const document = new docx.Document({ styles: { paragraphStyles: styles }, sections: [{ children: body }] });
  fs.writeFileSync(out, await docx.Packer.toBuffer(document));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
