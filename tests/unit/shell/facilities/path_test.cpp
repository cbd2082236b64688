// The path commands: the path algebra as pages see it, and the named directories.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "support/page_app.h"

namespace {

using page_test::make_page_app;

// One command with its arguments and expected reply. The reply is held as JSON so that texts and
// the booleans of is_absolute fit in the same table.
struct PathCase {
  std::string test_name;
  std::string command;
  nlohmann::json args;
  nlohmann::json result;
};

void PrintTo(const PathCase& row, std::ostream* out) { *out << row.test_name; }

class PathCommand : public testing::TestWithParam<PathCase> {};

TEST_P(PathCommand, Answers) {
  auto test = make_page_app();
  // Set after the app is built, so the "resolve" rows pass only if the command sees the directory
  // as it stands then. It also keeps the results independent of where the tests are run.
  test->platform->working_directory = "/home/user/work";
  const PathCase& row = GetParam();
  EXPECT_EQ(test->ok("path|" + row.command, row.args), row.result);
}

using J = nlohmann::json;

// In "/a/./b/../c//d" the dot and the empty part vanish and ".." cancels "b", which leaves
// "/a/c/d". In "a/../../b" the first ".." cancels "a" and the second has nothing left to cancel,
// so it stays; at the root it is dropped instead. Normalize keeps a trailing slash, while resolve
// turns "/y" and "z/" into "/y/z". J::array() is written out because empty braces would not make a
// JSON array.
INSTANTIATE_TEST_SUITE_P(
    Algebra, PathCommand,
    testing::Values(
        PathCase{"normalize_dots", "normalize", {{"path", "/a/./b/../c//d"}}, "/a/c/d"},
        PathCase{"normalize_climbs_above_relative_start", "normalize", {{"path", "a/../../b"}}, "../b"},
        PathCase{"normalize_root_has_no_parent", "normalize", {{"path", "/../x"}}, "/x"},
        PathCase{"normalize_keeps_trailing_slash", "normalize", {{"path", "a/b/"}}, "a/b/"},
        PathCase{"normalize_empty", "normalize", {{"path", ""}}, "."},
        PathCase{"normalize_to_nothing", "normalize", {{"path", "a/.."}}, "."},
        PathCase{"join_skips_empty_parts", "join", {{"paths", {"a", "", "b/", "../c"}}}, "a/c"},
        PathCase{"join_absolute_first", "join", {{"paths", {"/x", "y"}}}, "/x/y"},
        PathCase{"join_nothing", "join", {{"paths", J::array()}}, "."},
        PathCase{"resolve_relative_from_working_directory", "resolve", {{"paths", {"a", "../b"}}}, "/home/user/work/b"},
        PathCase{"resolve_last_absolute_wins", "resolve", {{"paths", {"/x", "/y", "z/"}}}, "/y/z"},
        PathCase{"resolve_nothing", "resolve", {{"paths", J::array()}}, "/home/user/work"},
        PathCase{"dirname_of_file", "dirname", {{"path", "/a/b/c.txt"}}, "/a/b"},
        PathCase{"dirname_trailing_slash", "dirname", {{"path", "/a/b/"}}, "/a"},
        PathCase{"dirname_top", "dirname", {{"path", "/a"}}, "/"},
        PathCase{"dirname_bare_name", "dirname", {{"path", "a"}}, "."},
        PathCase{"basename_trailing_slash", "basename", {{"path", "/a/b/"}}, "b"},
        PathCase{"basename_less_ext", "basename", {{"path", "/a/page.html"}, {"ext", ".html"}}, "page"},
        PathCase{"basename_ext_is_whole_name", "basename", {{"path", "/a/.html"}, {"ext", ".html"}}, ".html"},
        PathCase{"basename_root", "basename", {{"path", "/"}}, ""},
        PathCase{"extname_last_dot", "extname", {{"path", "a/b.tar.gz"}}, ".gz"},
        PathCase{"extname_hidden_file", "extname", {{"path", "/home/u/.bashrc"}}, ""},
        PathCase{"extname_dot_in_folder_only", "extname", {{"path", "a.d/file"}}, ""},
        PathCase{"extname_trailing_dot", "extname", {{"path", "file."}}, "."},
        PathCase{"is_absolute_yes", "is_absolute", {{"path", "/a"}}, true},
        PathCase{"is_absolute_no", "is_absolute", {{"path", "a/b"}}, false},
        PathCase{"is_absolute_empty", "is_absolute", {{"path", ""}}, false}),
    page_test::kRowName);

class NamedDirectories : public testing::Test {
 protected:
  void SetUp() override {
    test_ = make_page_app();
    // Replaces the whole map, so the platform knows exactly these three directories. The "picture"
    // refusal below depends on that one being absent.
    test_->platform->directories = {{shell::PlatformDirectory::data, "/home/u/.local/share"},
                                    {shell::PlatformDirectory::config, "/home/u/.config"},
                                    {shell::PlatformDirectory::downloads, "/home/u/Downloads"}};
  }
  std::unique_ptr<page_test::PageApp> test_;
};

// The identifier is added to the desktop's base directory and any "path" comes after it. Logs have
// no base of their own: they go in "logs" inside the application's data directory.
TEST_F(NamedDirectories, AppDirectoriesAreNamedByTheIdentifier) {
  EXPECT_EQ(test_->ok("path|resolve_directory", {{"directory", "appData"}}), "/home/u/.local/share/app.ordano.test");
  EXPECT_EQ(test_->ok("path|resolve_directory", {{"directory", "appConfig"}, {"path", "settings.json"}}),
            "/home/u/.config/app.ordano.test/settings.json");
  EXPECT_EQ(test_->ok("path|resolve_directory", {{"directory", "appLog"}}), "/home/u/.local/share/app.ordano.test/logs");
}

// No identifier is added here, and the joined path is normalized: "a/../b.pdf" loses "a" and
// leaves "b.pdf" directly in the downloads folder.
TEST_F(NamedDirectories, DesktopDirectoriesAreTheDesktops) {
  EXPECT_EQ(test_->ok("path|resolve_directory", {{"directory", "download"}, {"path", "a/../b.pdf"}}),
            "/home/u/Downloads/b.pdf");
}

// Covers three separate refusals: a known name this desktop has no directory for, a name whose
// letter case is wrong, and an absolute path that would otherwise lead out of the directory.
TEST_F(NamedDirectories, RefusesWhatItCannotName) {
  EXPECT_EQ(test_->refused("path|resolve_directory", {{"directory", "picture"}}),
            "this desktop has no picture directory");
  EXPECT_TRUE(
      test_->refused("path|resolve_directory", {{"directory", "AppData"}}).starts_with("\"AppData\" names no directory"));
  EXPECT_EQ(test_->refused("path|resolve_directory", {{"directory", "appData"}, {"path", "/etc/passwd"}}),
            "\"path\" must be relative to the directory");
}

TEST(ExternalPrograms, AreTheRunnableFilesBesideTheProgram) {
  // Uses real files, since being runnable is a property of the file system. The process id in the
  // name keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("page-commands-bin-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Each stream is a temporary that closes at the end of its statement, so the contents are on
  // file before any command looks.
  std::ofstream(folder / "helper") << "#!/bin/sh\n";
  std::ofstream(folder / "notes.txt") << "not a program\n";
  // Only "helper" gets the execute permission. "notes.txt" lies in the same folder without it, so
  // its refusal below shows that existing there is not enough.
  std::filesystem::permissions(folder / "helper", std::filesystem::perms::owner_all);
  auto test = make_page_app();
  test->platform->directories[shell::PlatformDirectory::executable] = folder.string();

  EXPECT_EQ(test->ok("path|resolve_external_bin", {{"name", "helper"}}), (folder / "helper").string());
  EXPECT_EQ(test->refused("path|resolve_external_bin", {{"name", "notes.txt"}}),
            "no program \"notes.txt\" comes with this application (looked in " + folder.string() + ")");
  // The error is about the name, not about a program that was not found: a name holding a folder
  // part is rejected as such.
  EXPECT_EQ(test->refused("path|resolve_external_bin", {{"name", "../helper"}}),
            "\"name\" must be a program's file name");
  // The file system would look for "helper" only.
  EXPECT_EQ(test->refused("path|resolve_external_bin", {{"name", std::string("helper\0.txt", 11)}}),
            "\"name\" must be a program's file name");
  // The checks above are EXPECT rather than ASSERT, so a mismatch still lets the test get here and
  // remove the folder.
  std::filesystem::remove_all(folder);
}

}  // namespace
