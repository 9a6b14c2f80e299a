// The module's own resources: ids and string-table access.
#pragma once

#include "resources/resource.h"

#include <string>

// A string of the module's string table (empty when missing).
std::wstring ModuleString(unsigned id);
