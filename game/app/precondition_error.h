#pragma once
// PreconditionError: a shared helper was called outside what it is defined for (the smallest
// element of an empty list, an index outside an array, a key the map lacks). That is a mistake of
// the calling code, but it must not become a read or a write outside memory in a build without
// assertions, so the helpers refuse with this error in every build.

#include <stdexcept>

class PreconditionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
