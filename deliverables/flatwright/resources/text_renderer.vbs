' Text export renderer: the entry points the export object calls by name.
' TextRenderer is the renderer compiled into this module.
Option Explicit

Sub Export(sTablesXml, sPropertiesXml)
    TextRenderer.Export sTablesXml, sPropertiesXml
End Sub

Sub Export_Debug(sTablesXml, sPropertiesXml)
    TextRenderer.ExportDebug sTablesXml, sPropertiesXml
End Sub
