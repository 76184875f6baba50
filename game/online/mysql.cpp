/*
 * Assembles SQL as plain text. The overloads that take lists join or pair them up and hand the
 * result to the overload that takes text. Values go through Edit, which writes each by its variant
 * type; column names, formulas and NotString content are copied as given. Every clause begins with
 * a space, so that it can follow a statement directly.
 */
#include "game/online/mysql.h"

#include <cassert>
#include <cstdio>

namespace {

// The separator goes before each part but the first, so an empty list gives an empty text, and a
// and b with a comma give a,b.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// A MySQL string literal: the escapes its reader defines for the characters that could end the
// literal or confuse a client.
std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    // Each input character is handled once, so the backslashes added for other characters are not
    // escaped again: it's becomes 'it\'s'.
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '"': out += "\\\""; break;
            case '\0': out += "\\0"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\x1A': out += "\\Z"; break;
            default: out += c;
        }
    }
    out += '\'';
    return out;
}

std::string SqlNumber(double value) {
    // 17 significant digits let a double be read back to the same value, so 0.1 is written as
    // 0.10000000000000001. The longest finite result has 24 characters and fits the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

const char* OrderName(Mysql::Order order) { return order == Mysql::Order::DESC ? "DESC" : "ASC"; }

}  // namespace

// The caller's vector itself is changed, so each table needs its own: passed first with table a
// and then with b, id would become a.id and then b.a.id.
Mysql::TableToJoin::TableToJoin(const Table& table, std::string_view connector, std::vector<std::string>& columns) {
    name = table.Name();
    const std::string prefix = name + ".";
    for (std::string& column : columns) column = prefix + column;
    this->columns = columns;
    this->connector = prefix + std::string(connector);
}

std::string Mysql::Edit(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return Quoted(*text);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    if (const auto* number = std::get_if<double>(&value)) return SqlNumber(*number);
    // Only NotString is left after the three checks; its content goes in without quotes.
    return std::get<NotString>(value).content;
}

std::string Mysql::JoinValues(const std::vector<Value>& values) {
    std::string out = "(";
    for (const Value& value : values) out += Edit(value) + ",";
    // Needs at least one value, because the last character is replaced whatever it is: 1 and 2
    // give (1,2, and then (1,2).
    out.back() = ')';
    return out;
}

std::string Mysql::TableName() const {
    // A Mysql made without a table can still call the static clauses and the join, but table must
    // be set before any other statement is built.
    assert(table && "a statement needs its table");
    return "`" + table->Name() + "`";
}

std::string Mysql::Select(std::string_view columns) const { return "select " + std::string(columns) + " from " + TableName(); }
std::string Mysql::Select(const std::vector<std::string>& columns) const { return Select(Joined(columns, ",")); }
std::string Mysql::Max(std::string_view column) const { return Select("max(" + std::string(column) + ")"); }

std::string Mysql::Select(const TableToJoin& t1, const TableToJoin& t2) {
    std::string out = "select " + Joined(t1.columns, ",");
    // The comma is needed only when both sides list columns; with one side empty it would stand
    // alone and break the column list.
    if (!t1.columns.empty() && !t2.columns.empty()) out += ",";
    out += Joined(t2.columns, ",");
    return out + " from " + t1.name + " join " + t2.name + " on " + t1.connector + "=" + t2.connector;
}

std::string Mysql::Delete() const { return "delete from " + TableName(); }

std::string Mysql::Insert(std::string_view columns, const std::vector<Value>& values) const {
    // columns brings its own brackets, or is a single space when there is no column list: the
    // result is then insert into `t` values(1,2).
    return "insert into " + TableName() + std::string(columns) + "values" + JoinValues(values);
}
std::string Mysql::Insert(const std::vector<std::string>& columns, const std::vector<Value>& values) const {
    return Insert("(" + Joined(columns, ",") + ")", values);
}

std::string Mysql::Update(std::string_view equations) const { return "update " + TableName() + " set " + std::string(equations); }
std::string Mysql::Update(std::string_view column, const Value& value) const {
    return Update(std::string(column) + "=" + Edit(value));
}
std::string Mysql::Update(const std::vector<std::string>& columns, const std::vector<Value>& values) const {
    assert(columns.size() == values.size() && "one value per column");
    std::vector<std::string> equations;
    // Both lists are read at the same index, so a and b with 1 and 'x' give a=1,b='x'.
    for (std::size_t i = 0; i < columns.size(); ++i) equations.push_back(columns[i] + "=" + Edit(values[i]));
    return Update(Joined(equations, ","));
}
// NotString keeps the sum an expression instead of a quoted text: column n with amount 1 gives set
// n=n+1.
std::string Mysql::AddValue(std::string_view column, int amount) const { return Update(column, NotString(column, "+", amount)); }

std::string Mysql::Where(std::string_view column, std::string_view formula, const Value& value) {
    // No spaces are put around the formula, so an operator that is a word must bring its own, as "
    // like " does.
    return " where " + std::string(column) + std::string(formula) + Edit(value);
}
std::string Mysql::And(std::string_view column, std::string_view formula, const Value& value) {
    return " and " + std::string(column) + std::string(formula) + Edit(value);
}
std::string Mysql::Or(std::string_view column, std::string_view formula, const Value& value) {
    return " or " + std::string(column) + std::string(formula) + Edit(value);
}
std::string Mysql::OrderBy(std::string_view column, Order order) {
    return " order by " + std::string(column) + " " + OrderName(order);
}
std::string Mysql::OrderBy(const std::vector<std::string>& columns, Order order) { return OrderBy(Joined(columns, ","), order); }
std::string Mysql::Limit(int value) { return " limit " + std::to_string(value); }
