#pragma once
// Objects that write themselves to a DataWriter and read themselves back from a Parser.

class DataWriter;
class Parser;

class IWritableData {
public:
    virtual ~IWritableData() = default;
    virtual void ToText(DataWriter& writer) const = 0;
};

class IConvertibleToText {
public:
    virtual ~IConvertibleToText() = default;
    virtual void LoadFromText(Parser& parser) = 0;
};
