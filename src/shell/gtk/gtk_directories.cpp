// The desktop's directories as the page commands name them: the user's folders as GLib knows
// them, and the folder of the program itself.
#include "shell/gtk/gtk_backend.h"

namespace shell::gtk {

std::optional<std::string> GtkBackend::platform_directory(PlatformDirectory which) const {
  // GLib keeps ownership of the strings it returns, so the text is copied and never freed here. A
  // null becomes an empty optional, because building a std::string from null is undefined.
  auto text = [](const char* dir) { return dir ? std::optional<std::string>(dir) : std::nullopt; };
  switch (which) {
    case PlatformDirectory::home: return text(g_get_home_dir());
    case PlatformDirectory::config: return text(g_get_user_config_dir());
    case PlatformDirectory::data: return text(g_get_user_data_dir());
    case PlatformDirectory::cache: return text(g_get_user_cache_dir());
    case PlatformDirectory::runtime: return text(g_get_user_runtime_dir());
    case PlatformDirectory::temp: return text(g_get_tmp_dir());
    // No wrapping in text() here: this lookup already yields an optional, empty when the folder is
    // unknown.
    case PlatformDirectory::executable: return this_program_folder();
    // From here on the folders come from the user's own directory settings and may be unset. GLib
    // then returns null and the caller gets nullopt, so it must be ready for a missing folder.
    case PlatformDirectory::desktop: return text(g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP));
    case PlatformDirectory::documents: return text(g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS));
    case PlatformDirectory::downloads: return text(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD));
    case PlatformDirectory::music: return text(g_get_user_special_dir(G_USER_DIRECTORY_MUSIC));
    case PlatformDirectory::pictures: return text(g_get_user_special_dir(G_USER_DIRECTORY_PICTURES));
    case PlatformDirectory::public_share: return text(g_get_user_special_dir(G_USER_DIRECTORY_PUBLIC_SHARE));
    case PlatformDirectory::templates: return text(g_get_user_special_dir(G_USER_DIRECTORY_TEMPLATES));
    case PlatformDirectory::videos: return text(g_get_user_special_dir(G_USER_DIRECTORY_VIDEOS));
  }
  // Reached only by a value outside the cases above.
  return std::nullopt;
}

}  // namespace shell::gtk
