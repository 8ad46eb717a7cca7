#pragma once
// The readable name of a C++ type without its namespaces ("GameState"), for log lines.
#include <string>
#include <typeinfo>

namespace tide {

std::string readableTypeName(const char* mangled);

template <class T>
const std::string& typeNameOf() {
    static const std::string name = readableTypeName(typeid(T).name());
    return name;
}

}  // namespace tide
