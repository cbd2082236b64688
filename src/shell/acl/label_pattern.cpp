/*
 * Settles at construction whether a glob is plain text, so that matching a plain label needs no
 * glob matcher.
 */
#include "shell/acl/label_pattern.h"

#include "web/glob.h"

namespace shell {

// literal_ reads the member glob_, which is declared first and so already filled; the argument has
// been moved from.
LabelPattern::LabelPattern(std::string glob)
    : glob_(std::move(glob)), literal_(glob_.find_first_of("*?[") == std::string::npos) {}

bool LabelPattern::matches(std::string_view label) const {
  return literal_ ? label == glob_ : web::glob_match(glob_, label);
}

}  // namespace shell
