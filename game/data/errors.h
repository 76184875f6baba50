#pragma once
// Errors of the game's data texts. Reading outside input (save files, progress texts, server
// answers) never crashes: every fault is one of these, with a message that says what was wrong
// and where (the offset in the text, and the field when one is involved).

#include <stdexcept>
#include <string>

// A text that is not valid in the format it is read as: the base of every reading error.
class TextFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value token that is not a number where a number is required.
class NumberFormatError : public TextFormatError {
public:
    using TextFormatError::TextFormatError;
};

// A number that does not fit the field it is read into (or any 32-bit float).
class RangeError : public TextFormatError {
public:
    using TextFormatError::TextFormatError;
};

// A text whose shape does not fit the record it is read into: a record or a collection where
// a value belongs (or the reverse), a missing bracket, a field named twice.
class TextShapeError : public TextFormatError {
public:
    using TextFormatError::TextFormatError;
};

// A type marker that names no type of the game, or a type that the field cannot hold.
class UnknownTypeError : public TextShapeError {
public:
    using TextShapeError::TextShapeError;
};

// A record structure that names the same nested record or collection field twice.
class DuplicateFieldError : public TextShapeError {
public:
    using TextShapeError::TextShapeError;
};

// A collection field of a kind the reader cannot build (only arrays, hash sets and queues).
class UnsupportedCollectionError : public TextShapeError {
public:
    using TextShapeError::TextShapeError;
};

// An object that cannot be written as text: a field that holds none, a string with a double
// quote (the format has no escapes), a number that is not finite.
class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A binary object file that is not valid: the message says what was wrong and at which byte.
class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
