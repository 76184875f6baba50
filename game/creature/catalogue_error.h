#pragma once
// A fault of the upgrade catalogue or of a creature against it: the message names the entry (by
// id) and the field.

#include <stdexcept>

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
