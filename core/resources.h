// The module's own resources: ids, string-table access, and the scope in which the
// host looks for resources in this module first.
#pragma once

#include "resources/resource.h"

#include <string>

// A string of the module's string table (empty when missing).
std::wstring ModuleString(unsigned id);

// Makes this module's resources current on the host's document manager while it lives:
// windows built from the module's dialogs, icons and bitmaps are made inside one.
class ModuleResourceScope {
public:
    ModuleResourceScope();
    ~ModuleResourceScope();
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};
