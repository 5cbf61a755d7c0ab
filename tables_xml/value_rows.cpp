/*
 * Flattens a table's value rows into one vector, in document order: each CellValues child, then
 * each of its Layer children, then each of their row children, so rows are indexed across all
 * layers.
 */
#include "tables_xml/value_rows.h"

#include "tables_xml/xml_walk.h"

namespace tabulyx::tables_xml {

std::vector<xml::Node> ValueRows(xml::Node table) {
  std::vector<xml::Node> rows;
  for (xml::Node values = FirstChildElement(table, "CellValues"); values;
       values = NextSiblingElement(values, "CellValues")) {
    for (xml::Node layer = FirstChildElement(values, "Layer"); layer; layer = NextSiblingElement(layer, "Layer")) {
      for (xml::Node row = FirstChildElement(layer, "row"); row; row = NextSiblingElement(row, "row"))
        rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace tabulyx::tables_xml
