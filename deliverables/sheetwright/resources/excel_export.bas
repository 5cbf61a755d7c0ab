' ExcelExport: the entry module of the Excel renderer. The renderer itself
' is compiled into the Sheetwright library and offered as ExcelRenderer.
Option Explicit

Public Sub Export(oExport, sTablesXml, sPropertiesXml)
    ExcelRenderer.Export oExport, sTablesXml, sPropertiesXml
End Sub
