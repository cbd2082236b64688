#include "shell/accelerator.h"

#include <gtest/gtest.h>

#include "shell/menu.h"

namespace {

struct Case {
  const char* text;
  const char* gtk;  // nullptr: the text does not parse
};

class AcceleratorText : public testing::TestWithParam<Case> {};

TEST_P(AcceleratorText, ParsesToTheKeyAndModifiers) {
  auto a = shell::parse_accelerator(GetParam().text);
  if (!GetParam().gtk) {
    EXPECT_FALSE(a.has_value()) << GetParam().text;
    return;
  }
  ASSERT_TRUE(a.has_value()) << GetParam().text;
  EXPECT_EQ(shell::accelerator_to_gtk(*a), GetParam().gtk);
}

INSTANTIATE_TEST_SUITE_P(Grammar, AcceleratorText,
                         testing::Values(Case{"CmdOrCtrl+R", "<Control>r"}, Case{"CmdOrCtrl+,", "<Control>comma"},
                                         Case{"CmdOrCtrl+Shift+Q", "<Control><Shift>q"}, Case{"Alt+F4", "<Alt>F4"},
                                         Case{"commandorcontrol+shift+z", "<Control><Shift>z"}, Case{"F11", "F11"},
                                         Case{"Ctrl+Enter", "<Control>Return"}, Case{"Shift+Plus", "<Shift>plus"},
                                         Case{"Super+Space", "<Super>space"}, Case{"CmdOrCtrl+1", "<Control>1"},
                                         Case{"", nullptr}, Case{"CmdOrCtrl+", nullptr}, Case{"+R", nullptr},
                                         Case{"Hyper+R", nullptr}, Case{"CmdOrCtrl+R+T", nullptr},
                                         Case{"CmdOrCtrl+F25", nullptr}, Case{"CmdOrCtrl+Foo", nullptr},
                                         Case{"CmdOrCtrl++", nullptr}, Case{"Ctrl+é", nullptr}));

struct Marked {
  const char* text;
  const char* shown;
};

class AccessKeyMarks : public testing::TestWithParam<Marked> {};

TEST_P(AccessKeyMarks, AreRemovedOnlyBeforeALetterOrDigit) {
  EXPECT_EQ(shell::menu_text_without_marks(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, AccessKeyMarks,
                         testing::Values(Marked{"Cu&t", "Cut"}, Marked{"&Copy", "Copy"},
                                         Marked{"Select &All", "Select All"}, Marked{"Safety & GPS", "Safety & GPS"},
                                         Marked{"R&&D", "R&D"}, Marked{"End&", "End&"}, Marked{"", ""}));

}  // namespace
