#pragma once
// Mysql: SQL statements and clauses in the MySQL dialect about one table, as texts that the
// caller joins by plain concatenation: Select() + WhereEqual("id", 5) + Limit(). Text values
// become string literals whose special characters are escaped, so no value can end its literal.
// The command form that carries these statements is built by the client, but the game's own
// requests never send it (the server refuses it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Mysql {
public:
    enum class Order : std::int32_t { ASC = 0, DESC = 1 };

    // A table of the server's database.
    class Table {
    public:
        virtual ~Table() = default;
        virtual std::string Name() const = 0;
        virtual std::vector<std::string> Columns() const = 0;
    };

    // Put into a statement unchanged, without quotes: an expression such as a column plus 1.
    struct NotString {
        template <class... Parts>
        explicit NotString(const Parts&... parts) {
            (content.append(PlainText(parts)), ...);
        }
        std::string content;
    };

    // A value of a statement: a text (quoted and escaped), a number or an expression.
    using Value = std::variant<std::string, std::int64_t, double, NotString>;

    // One side of a join: columns and the join column, each prefixed with the table's name.
    struct TableToJoin {
        // Prefixes every entry of `columns` in place and keeps that array.
        TableToJoin(const Table& table, std::string_view connector, std::vector<std::string>& columns);
        std::string name;
        std::vector<std::string> columns;
        std::string connector;
    };

    explicit Mysql(std::shared_ptr<const Table> table = nullptr) : table(std::move(table)) {}

    // --- values ---
    static std::string Edit(const Value& value);
    // "(" + each value + "," with the last "," made ")".
    static std::string JoinValues(const std::vector<Value>& values);
    std::string TableName() const;

    // --- statements ---
    std::string Select(std::string_view columns) const;
    std::string Select() const { return Select("*"); }
    std::string Select(const std::vector<std::string>& columns) const;
    std::string Count() const { return Select("count(*)"); }
    std::string Max(std::string_view column) const;
    static std::string Select(const TableToJoin& t1, const TableToJoin& t2);
    std::string Delete() const;
    std::string Insert(std::string_view columns, const std::vector<Value>& values) const;
    std::string Insert(const std::vector<std::string>& columns, const std::vector<Value>& values) const;
    std::string Insert(const std::vector<Value>& values) const { return Insert(" ", values); }
    std::string Update(std::string_view equations) const;
    std::string Update(std::string_view column, const Value& value) const;
    std::string Update(const std::vector<std::string>& columns, const std::vector<Value>& values) const;
    // Raises the column by the amount.
    std::string AddValue(std::string_view column, int amount = 1) const;

    // --- clauses ---
    static std::string Where(std::string_view column, std::string_view formula, const Value& value);
    static std::string WhereEqual(std::string_view column, const Value& value) { return Where(column, "=", value); }
    static std::string And(std::string_view column, std::string_view formula, const Value& value);
    static std::string AndEqual(std::string_view column, const Value& value) { return And(column, "=", value); }
    static std::string Or(std::string_view column, std::string_view formula, const Value& value);
    static std::string OrEqual(std::string_view column, const Value& value) { return Or(column, "=", value); }
    static std::string OrderBy(std::string_view column, Order order = Order::ASC);
    static std::string OrderBy(const std::vector<std::string>& columns, Order order = Order::ASC);
    static std::string Limit(int value = 1);

    std::shared_ptr<const Table> table;

private:
    static std::string PlainText(std::string_view text) { return std::string(text); }
    static std::string PlainText(const char* text) { return text; }
    static std::string PlainText(const std::string& text) { return text; }
    template <class N>
        requires std::is_arithmetic_v<N>
    static std::string PlainText(N number) {
        return std::to_string(number);
    }
};
