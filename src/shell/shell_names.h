// The names under which the shell shows itself to the desktop and to pages. They are the
// product's, not the shell's: the application hands them over in its product configuration.
#pragma once

#include <string>

namespace shell {

struct ShellNames {
  // The program as its messages to the user name it: "error while running <program>: ...".
  std::string program;
  // The scheme of the local origin, from which the web views load the embedded pages.
  std::string local_scheme;
  // The folder, below the user's data and cache folders, that holds the web views' storage
  // and the link through which the desktop starts the program for its links.
  std::string data_folder;
  // That link's file name.
  std::string program_file;
  // The script message handler through which the bridge's script world reaches the shell.
  std::string message_handler;
  // The window property that holds the page API.
  std::string page_api;
  // The start of the names of the document events between the page API and the bridge's
  // world: "<bridge_events>-request", "-reply", "-hello" and "-ready".
  std::string bridge_events;
};

}  // namespace shell
