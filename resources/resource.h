// Resource ids of the module's own resources.
#pragma once

#define IDS_MODULE_TITLE 101
#define IDS_NONEXISTENT_FUNCTION 102
#define IDS_BOUNDARY_FAILURE 103
