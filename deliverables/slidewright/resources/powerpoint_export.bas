' PowerPointExport: the entry module of the PowerPoint renderer. The
' renderer itself is compiled into the Slidewright library and offered as
' PowerPointRenderer.
Option Explicit

Public Sub Export(oExport, sTablesXml, sPropertiesXml)
    PowerPointRenderer.Export oExport, sTablesXml, sPropertiesXml
End Sub
