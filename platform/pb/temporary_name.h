#pragma once
// The name a temporary beside a file has while it has one:
// ".<leaf>.xovreg-XXXXXX" (X a letter or a digit), hidden and with the
// program's name in it, a form no one gives a file of his own by chance. The
// leaf is cut short where the whole would be longer than a name may be.
#include <string>
#include <string_view>

namespace pb {

// A new temporary name of the file `leaf`, its six letters and digits drawn
// at random.
std::string temporary_name(std::string_view leaf);

// Whether `name` has the form of a temporary name of the file `leaf`.
bool is_temporary_name_of(std::string_view name, std::string_view leaf);

}  // namespace pb
