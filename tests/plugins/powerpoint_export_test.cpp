// The PowerPoint exporter as a host drives it: created by program id
// through the registry, settings put and Export called by late binding;
// the presentation read back from the file.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/office/presentation/pptx_reader.h"
#include "tests/plugins/plugin_fixture.h"

namespace tabulyx {
namespace {

// Everything is local to this test. The scratch registry is declared first, so it outlives the
// object, and the object is released before the file is read.
TEST(PowerPointExportTest, TheReportBecomesAPresentationOfTableAndChartSlides) {
  testing::ScratchMachineRegistry scratch;
  testing::TempDir dir;
  ASSERT_EQ(testing::LoadLibrary("Slidewright.so").register_server(), com::S_OK);
  com::CLSID clsid;
  ASSERT_EQ(activation::ClsidFromProgId(u"Slidewright.Export", &clsid), com::S_OK);
  com::IDispatch* object = nullptr;
  ASSERT_EQ(activation::CreateInstance(clsid, nullptr, com::IID_IDispatch, reinterpret_cast<void**>(&object)),
            com::S_OK);
  // Every call passes exactly one text argument. For a put, that argument is named
  // DISPID_PROPERTYPUT, as late binding requires.
  const auto call = [&](const std::u16string& name, std::uint16_t flags, const std::u16string& argument,
                        com::ExcepInfo* excep) {
    com::DISPID id = 0;
    if (com::HRESULT hr = object->GetIDsOfNames(name, 0, &id); com::Failed(hr)) return hr;
    com::Variant arg = com::Variant::Str(argument);
    com::DispParams params;
    params.args.push_back(&arg);
    if (flags == com::DISPATCH_PROPERTYPUT) params.named_args = {com::DISPID_PROPERTYPUT};
    com::Variant result;
    return object->Invoke(id, 0, flags, params, &result, excep);
  };
  // Besides Destination, DisplayOption asks for both a table and a chart, matching the table slide
  // and chart slide checked below.
  const std::u16string settings =
      u"<properties><property><name>Destination</name><type>8</type><value>" + dir.WFile("report") +
      u"</value></property><property><name>DisplayOption</name><type>8</type><value>Table and Chart</value>"
      u"</property></properties>";
  com::ExcepInfo excep;
  ASSERT_EQ(call(u"PropertiesXml", com::DISPATCH_PROPERTYPUT, settings, &excep), com::S_OK);
  const std::u16string report =
      com::Widen(testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/html_worked_example.xml"));
  // On failure, the exception record's description is printed alongside the result.
  ASSERT_EQ(call(u"Export", com::DISPATCH_METHOD, report, &excep), com::S_OK) << com::Narrow(excep.description);
  object->Release();

  // ".pptx" is added; a title slide, the table and its chart.
  office::presentation::PptxPresentation deck;
  // The file is opened under "report.pptx" although Destination was given as "report", so the
  // extension must have been added.
  ASSERT_TRUE(office::presentation::ReadPptxFile(dir.WFile("report.pptx"), deck).ok());
  ASSERT_EQ(deck.slides.size(), 3u);
  // Shape 1 of the table slide is an embedded spreadsheet object, recognised by its program id.
  // at() throws if the slide has fewer shapes, which also fails the test.
  EXPECT_EQ(deck.slides[1].shapes.at(1).prog_id, "Excel.Sheet.12");
  // On the last slide, shape 1 refers to a chart part.
  EXPECT_FALSE(deck.slides[2].shapes.at(1).chart_part.empty());
}

}  // namespace
}  // namespace tabulyx
