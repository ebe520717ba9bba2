#pragma once
// One attribute of an ODBC connection string for the driver manager (unixODBC)
// and the FreeTDS driver. The two read a braced value differently: the
// manager ends it at the first "}" that is not doubled, the driver at the
// first "};" and without undoing doubled braces. So a value without "}" goes
// in braces, a value with "}" but no ";" (nor a leading "{" or blank at
// either end) goes bare, and a value with both cannot be carried as one
// attribute by both readers: it is refused, never altered.
#include <optional>
#include <string>
#include <string_view>

namespace pb {

// The attribute "key=value;" with the value carried whole, or nullopt. Every
// attribute ends with ";": the driver keeps a last closing brace that
// nothing follows.
std::optional<std::string> odbc_attribute(std::string_view key, std::string_view value);

// Why a value was refused, for the message that names its setting.
inline constexpr const char* kOdbcValueRule =
    "a value holding \"}\" must not hold \";\", start with \"{\" or a blank, or end with a blank";

}  // namespace pb
