// File filters of the string tables as a file dialog lists them.
#include "framework/pages/file_filter.h"

#include <gtest/gtest.h>

namespace tabulyx::framework::pages {
namespace {

TEST(FileFilterTest, DescriptionsLosePatternListsAndAllFilesMeansEveryFile) {
  struct Case {
    std::u16string filter;
    std::vector<FileFilter> expected;
  };
  for (const Case& c : {
           Case{u"CSV 文件(*.csv)|*.csv|所有文件(*.*)|*.*|", {{u"CSV 文件", {u"*.csv"}}, {u"所有文件", {u"*"}}}},
           Case{u"Word 文档 (*.doc;*.docx)|*.doc;*.docx|所有文件 (*.*)|*.*|",
                {{u"Word 文档", {u"*.doc", u"*.docx"}}, {u"所有文件", {u"*"}}}},
           Case{u"图表模板(*.crtx)|*.crtx|", {{u"图表模板", {u"*.crtx"}}}},
           Case{u"Notes (draft)|*.txt", {{u"Notes (draft)", {u"*.txt"}}}},  // no trailing bar
           Case{u"dangling|", {}},
           Case{u"", {}},
       }) {
    EXPECT_EQ(ParseFileFilter(c.filter), c.expected);
  }
}

}  // namespace
}  // namespace tabulyx::framework::pages
