// Makes the slides of a pptx_slide_dump file with pptxgenjs: the titles and
// text boxes, a native table for each worksheet object (its cells, merges
// and fonts) and a native chart for each chart (its type, categories and
// series), reading the dump line by line.
//   node pptxgenjs_peer.js DUMP.txt OUT.pptx
'use strict';
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const PptxGenJS = require(path.join(__dirname, 'node_modules', 'pptxgenjs'));

const unescape = text => text.replace(/\\(.)/g, (_, c) => (c === 't' ? '\t' : c === 'n' ? '\n' : c === 'r' ? '\r' : c));
const inches = points => points / 72;
const ALIGN = { l: 'left', ctr: 'center', r: 'right' };

async function main() {
  const [dump, out] = process.argv.slice(2);
  const pptx = new PptxGenJS();
  const CHART = {
    bar: pptx.ChartType.bar, bar3D: pptx.ChartType.bar3d, line: pptx.ChartType.line, pie: pptx.ChartType.pie,
    pie3D: pptx.ChartType.pie, area: pptx.ChartType.area, doughnut: pptx.ChartType.doughnut,
  };
  let slide = null;
  let table = null;  // {place, rows: [[cells]]}
  let chart = null;  // {place, kind, direction, grouping, labels, series}
  const flush = () => {
    if (table) {
      const rows = table.rows.map(r => r.filter(c => c));
      slide.addTable(rows, { ...table.place, fontFace: 'Arial', autoPage: false });
      table = null;
    }
    if (chart) {
      const data = chart.series.map(s => ({ name: s.name, labels: chart.labels, values: s.values }));
      const options = { ...chart.place, showLegend: true, legendPos: 'r' };
      if (chart.direction) options.barDir = chart.direction;
      if (chart.grouping === 'stacked' || chart.grouping === 'percentStacked') options.barGrouping = chart.grouping;
      slide.addChart(CHART[chart.kind] || pptx.ChartType.bar, data, options);
      chart = null;
    }
  };
  const lines = readline.createInterface({ input: fs.createReadStream(dump), crlfDelay: Infinity });
  for await (const line of lines) {
    const f = line.split('\t');
    const place = () => ({ x: inches(+f[1]), y: inches(+f[2]), w: inches(+f[3]), h: inches(+f[4]) });
    switch (f[0]) {
      case 'S':
        pptx.defineLayout({ name: 'DUMP', width: inches(+f[1]), height: inches(+f[2]) });
        pptx.layout = 'DUMP';
        break;
      case 'L':
        if (slide) flush();
        slide = pptx.addSlide();
        break;
      case 'X':
        flush();
        slide.addText(unescape(f[8] || ''), { ...place(), fontFace: 'Arial', fontSize: +f[5], bold: f[6] === '1',
                                              align: ALIGN[f[7]] || 'left', valign: 'top' });
        break;
      case 'T':
        flush();
        table = { place: place(), rows: Array.from({ length: +f[5] }, () => []) };
        break;
      case 'C':
        table.rows[+f[1] - 1][+f[2] - 1] = {
          text: unescape(f[8] || ''),
          options: { rowspan: +f[3], colspan: +f[4], bold: f[5] === '1', italic: f[6] === '1', fontSize: +f[7] },
        };
        break;
      case 'G':
        flush();
        chart = { place: place(), kind: f[5], direction: f[6], grouping: f[7], labels: [], series: [] };
        break;
      case 'K':
        chart.labels = f.slice(1).map(unescape);
        break;
      case 'V':
        chart.series.push({ name: unescape(f[1]), values: f.slice(2).map(v => (v === '' ? null : +v)) });
        break;
    }
  }
  if (slide) flush();
  await pptx.writeFile({ fileName: out });
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
