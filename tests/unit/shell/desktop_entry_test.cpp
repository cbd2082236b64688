/*
 * Checks the text written to register a link scheme with the desktop. The Exec value is tested as
 * a round trip: desktop_exec_value encodes a program path, read_exec decodes it the way a desktop
 * would, and the same path must come out followed by the link. The entry as a whole is compared
 * word for word, and exec_can_name is tested separately for the paths it accepts.
 */
#include "shell/desktop_entry.h"

#include <gtest/gtest.h>

namespace {

// Reads an Exec value back as the desktop does: string escapes first, then the quoting of
// arguments, then the field codes. Returns the arguments with %u replaced by "LINK".
std::vector<std::string> read_exec(const std::string& value) {
  // Two layers of backslashes are undone one after the other. Four backslashes in the value become
  // two here, and inside quotes the second pass turns those into one. A lone backslash at the very
  // end has nothing to escape and is kept.
  std::string unescaped;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      char n = value[++i];
      unescaped += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n == 's' ? ' ' : n;
    } else {
      unescaped += value[i];
    }
  }
  std::vector<std::string> args;
  std::string current;
  // any records that an argument has begun, even an empty one: a pair of quotes with nothing
  // between them yields an empty argument, while a run of blanks yields none.
  bool quoted = false, any = false;
  for (size_t i = 0; i < unescaped.size(); ++i) {
    char c = unescaped[i];
    if (quoted) {
      if (c == '\\' && i + 1 < unescaped.size()) {
        current += unescaped[++i];
      } else if (c == '"') {
        quoted = false;
      } else if (c == '%' && i + 1 < unescaped.size() && unescaped[i + 1] == '%') {
        current += '%';
        ++i;
      } else {
        current += c;
      }
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ' ') {
      // The argument has to be exactly %u to become the link; a path that merely contains it, such
      // as /tmp/%u/od, stays a path.
      if (any) args.push_back(current == "%u" ? "LINK" : current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  // The last argument has no blank behind it to end it, so it is added here.
  if (any) args.push_back(current == "%u" ? "LINK" : current);
  return args;
}

class ProgramPath : public testing::TestWithParam<const char*> {};

TEST_P(ProgramPath, ReachesTheProgramAsOneArgumentFollowedByTheLink) {
  EXPECT_EQ(read_exec(shell::desktop_exec_value(GetParam())), (std::vector<std::string>{GetParam(), "LINK"}));
}

INSTANTIATE_TEST_SUITE_P(Quoting, ProgramPath,
                         testing::Values("/opt/ordano/ordano-desktop", "/home/a b/ordano desktop", "/tmp/\"q\"/od",
                                         "/tmp/back\\slash/od", "/tmp/$HOME/od", "/tmp/`id`/od", "/tmp/100%/od",
                                         "/tmp/%u/od", "/tmp/semi;colon&amp/od", "/tmp/line\nbreak/od",
                                         "/tmp/tab\there/od"));

TEST(SchemeHandlerEntry, DescribesTheSchemeForTheDesktop) {
  EXPECT_EQ(shell::scheme_handler_entry("/opt/od", "ordano", "app.ordano.desktop", "Ordano"),
            "[Desktop Entry]\nType=Application\nName=Ordano\nComment=URL:app.ordano.desktop protocol\n"
            "Exec=\"/opt/od\" %u\nMimeType=x-scheme-handler/ordano;\nIcon=app.ordano.desktop\nNoDisplay=true\n"
            "Terminal=false\n");
  // The suffix is appended even though the identifier already ends in ".desktop".
  EXPECT_EQ(shell::scheme_handler_file_name("app.ordano.desktop"), "app.ordano.desktop.desktop");
}

struct Nameable {
  const char* name;
  const char* path;
  bool nameable;
};

class ExecCanName : public testing::TestWithParam<Nameable> {};

// Stricter than the round trip above: paths with a percent sign survive encoding and read_exec,
// yet exec_can_name turns them down.
TEST_P(ExecCanName, OnlyUtf8PathsWithoutPercent) {
  EXPECT_EQ(shell::exec_can_name(GetParam().path), GetParam().nameable);
}

// The bytes c3 a9 are an accented e in UTF-8. The byte ff occurs nowhere in UTF-8, and c3 followed
// by a slash lacks its continuation byte. The name column labels the tests, because a test name
// cannot hold slashes or blanks.
INSTANTIATE_TEST_SUITE_P(Paths, ExecCanName,
                         testing::Values(Nameable{"plain", "/opt/ordano/ordano-desktop", true},
                                         Nameable{"blank_and_quotes", "/home/a b/\"q\"/od", true},
                                         Nameable{"accented", "/home/\xc3\xa9t\xc3\xa9/od", true},
                                         Nameable{"percent", "/tmp/100%/od", false},
                                         Nameable{"field_code", "/tmp/%u/od", false},
                                         Nameable{"not_utf8", "/tmp/\xff\xfe/od", false},
                                         Nameable{"cut_utf8", "/tmp/\xc3/od", false}),
                         [](const testing::TestParamInfo<Nameable>& p) { return std::string(p.param.name); });

}  // namespace
