// The SQL statements and the command script the client can build.
#include <gtest/gtest.h>

#include "game/online/command_builder.h"
#include "game/online/mysql.h"

namespace {

class Creatures : public Mysql::Table {
public:
    std::string Name() const override { return "ZR3_Creature"; }
    // Not a limit on what a statement may name: the tests below also use updated, likes and
    // created. Select without a list writes * and not these names.
    std::vector<std::string> Columns() const override { return {"id", "author", "data"}; }
};

class Accounts : public Mysql::Table {
public:
    std::string Name() const override { return "Plume_Account"; }
    std::vector<std::string> Columns() const override { return {"id", "nick"}; }
};

}  // namespace

// Clauses are plain strings that begin with their own space, so + puts a statement together.
// Numbers are written bare and texts in quotes: 5 and "ab" become values(5,'ab'). A negative step
// keeps its sign after the plus, as in likes+-3.
TEST(MysqlStatements, TextsOfEveryOperation) {
    const Mysql sql(std::make_shared<Creatures>());
    struct Case {
        std::string made, expected;
    };
    for (const auto& [made, expected] : {
             Case{sql.Select(), "select * from `ZR3_Creature`"},
             Case{sql.Select(std::vector<std::string>{"id", "data"}), "select id,data from `ZR3_Creature`"},
             Case{sql.Count(), "select count(*) from `ZR3_Creature`"},
             Case{sql.Max("updated"), "select max(updated) from `ZR3_Creature`"},
             Case{sql.Delete() + Mysql::WhereEqual("id", std::int64_t{5}), "delete from `ZR3_Creature` where id=5"},
             Case{sql.Insert({std::int64_t{5}, std::string("ab")}), "insert into `ZR3_Creature` values(5,'ab')"},
             Case{sql.Insert(std::vector<std::string>{"id", "data"}, {std::int64_t{1}, std::string("x")}),
                  "insert into `ZR3_Creature`(id,data)values(1,'x')"},
             Case{sql.Update(std::vector<std::string>{"a", "b"}, {std::int64_t{1}, std::string("c")}), "update `ZR3_Creature` set a=1,b='c'"},
             Case{sql.AddValue("likes"), "update `ZR3_Creature` set likes=likes+1"},
             Case{sql.AddValue("likes", -3), "update `ZR3_Creature` set likes=likes+-3"},
             Case{sql.Select() + Mysql::Where("author", ">", std::int64_t{3}) + Mysql::AndEqual("id", std::string("z")) +
                      Mysql::OrEqual("id", std::string("y")) + Mysql::OrderBy("created", Mysql::Order::DESC) + Mysql::Limit(20),
                  "select * from `ZR3_Creature` where author>3 and id='z' or id='y' order by created DESC limit 20"},
             Case{Mysql::OrderBy(std::vector<std::string>{"a", "b"}), " order by a,b ASC"},
             Case{Mysql::Limit(), " limit 1"},
         })
        EXPECT_EQ(made, expected);
}

TEST(MysqlStatements, TextValuesCannotEndTheirLiteral) {
    EXPECT_EQ(Mysql::Edit(std::string("it's")), "'it\\'s'");
    // The input already has a backslash before its quote. The backslash is doubled and the quote
    // gets its own, three in a row. Escaping only the quote would leave an escaped backslash
    // followed by a quote that ends the literal.
    EXPECT_EQ(Mysql::Edit(std::string("a\\'; drop table x; --")), "'a\\\\\\'; drop table x; --'");
    // The zero byte is added as a single character, because a string built from a C literal stops
    // at the first zero.
    EXPECT_EQ(Mysql::Edit(std::string("q\"\n\r\x1A") + '\0'), "'q\\\"\\n\\r\\Z\\0'");
    // Inside the literal no quote stands unescaped: exactly two unescaped quotes in all.
    const std::string literal = Mysql::Edit(std::string("''\\''"));
    int unescaped = 0;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        // Steps over the character behind a backslash, so a doubled backslash is not taken for the
        // start of an escaped quote. Here the five input characters become five pairs that are
        // skipped, and only the outer two quotes are counted.
        if (literal[i] == '\\') ++i;
        else if (literal[i] == '\'') ++unescaped;
    }
    EXPECT_EQ(unescaped, 2) << literal;
    // Written without quotes, so the database evaluates it as an expression.
    EXPECT_EQ(Mysql::Edit(Mysql::NotString("count", "+", 2)), "count+2");
}

TEST(MysqlStatements, JoinsPrefixColumnsWithTheirTable) {
    std::vector<std::string> creatureColumns = {"id", "data"}, accountColumns = {"nick"}, none;
    // The constructor changes the vector it is given: the caller's id becomes ZR3_Creature.id. The
    // second argument is the column that the tables are joined on.
    const Mysql::TableToJoin creatures(Creatures(), "author", creatureColumns);
    const Mysql::TableToJoin accounts(Accounts(), "id", accountColumns);
    EXPECT_EQ(creatureColumns, (std::vector<std::string>{"ZR3_Creature.id", "ZR3_Creature.data"}));
    EXPECT_EQ(Mysql::Select(creatures, accounts),
              "select ZR3_Creature.id,ZR3_Creature.data,Plume_Account.nick from ZR3_Creature join Plume_Account on "
              "ZR3_Creature.author=Plume_Account.id");
    // A table without columns is still joined but adds nothing to the list, not even a comma.
    const Mysql::TableToJoin bare(Creatures(), "author", none);
    EXPECT_EQ(Mysql::Select(bare, accounts), "select Plume_Account.nick from ZR3_Creature join Plume_Account on ZR3_Creature.author=Plume_Account.id");
}

TEST(CommandBuilderScript, NumbersAndLettersWithoutSeparators) {
    CommandBuilder builder;
    // If and Add each store a query and return its number, counting from 0. If also writes an i
    // before that number.
    EXPECT_EQ(builder.If("q0"), 0);
    EXPECT_EQ(builder.Add("q1"), 1);
    builder.Else();
    EXPECT_EQ(builder.Add("q2"), 2);
    // Reads as i0, 1, e, 2: a condition on query 0, then query 1, else query 2.
    EXPECT_EQ(builder.command, "i01e2");
    for (int i = 3; i < 10; ++i) builder.Add("q");
    // The first number with two digits. It follows the 9 directly, as nothing separates numbers in
    // the script.
    builder.If("q10");
    builder.Quit();
    builder.ReturnFalse();
    EXPECT_EQ(builder.command, "i01e2" "3456789" "i10qf");
    // Numbers 0 to 10. Else, Quit and ReturnFalse write a letter but use no query.
    EXPECT_EQ(builder.queriesAmount, 11);
    // Three queries of two letters, each with its newline, make 9 characters.
    EXPECT_EQ(builder.ToString().substr(0, 9), "q0\nq1\nq2\n");

    using Common::Server::Web::WebServer;
    // A builder without queries still sends the commands field, empty, but adds no query field.
    const WebServer::Form empty = WebServer::BuildForm({CommandBuilder().Command(), CommandBuilder().Queries()});
    EXPECT_EQ(empty, (WebServer::Form{{"hash", WebServer::Hash()}, {"commands", ""}}));
}
