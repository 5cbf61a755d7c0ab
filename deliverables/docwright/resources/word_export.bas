' MWordExport: the entry module of the Word renderer. The renderer itself
' is compiled into the Docwright library and offered as WordRenderer.
Option Explicit

Public Sub WordExport(TablesXml, PropertiesXml, ExportObject)
    WordRenderer.WordExport TablesXml, PropertiesXml, ExportObject
End Sub
