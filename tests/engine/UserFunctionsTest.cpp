#include <string>

#include "EngineTestSupport.h"

namespace {

const std::string DataDir = NOLIX_TEST_DATA_DIR;

class UserFunctionsTest : public EngineTest {
protected:
    TUserFunctions &Registry() { return EngineState.UserFunctions; }
    void Define(const std::string &line) { ASSERT_TRUE(Registry().AddDefinition(line)) << line; }
};

TEST_F(UserFunctionsTest, LoadsAValidFile)
{
    Registry().LoadFromFile(DataDir + "/Valid.FNC");
    EXPECT_TRUE(host.Errors.empty());
    ASSERT_EQ(Registry().Count(), 5u);
    EXPECT_EQ(Registry().FileName, DataDir + "/Valid.FNC");
    EXPECT_EQ(Registry().SourceLines.size(), 6u);
    EXPECT_EQ(Registry().GetItem(1).Name, "");
    EXPECT_EQ(Registry().GetItem(1).Comment, "; a comment line");
    const TUserFunc &g = Registry().GetItem(2);
    EXPECT_EQ(g.Name, "g(");
    EXPECT_EQ(g.ParameterText, "a,ab");
    EXPECT_EQ(g.BodyTemplate, "a+ab");
    EXPECT_EQ(g.Comment, "; sum of a and ab");
    EXPECT_EQ(g.SortedParameters, (std::vector<std::string>{"ab", "a"}));

    const struct {
        const char *Text;
        long double Expected;
    } cases[] = {
        {"f(3)", 9},        {"sub(5,2)", 3},   {"sub(2,5)", -3},  {"g(1,10)", 11},
        {"h(3)", 6},        {"f(1+2)", 5},     {"f((1+2))", 9},   {"1+f(2)*2", 9},
        {"f(f(2))", 16},    {"sub(g(1,2),1)", 2}, {"-f(3)", -9},   {"f(2)^2", 16},
    };
    for (const auto &c : cases) {
        Outcome o = Calc(c.Text);
        EXPECT_FALSE(o.Failed) << c.Text << " code " << o.Code;
        EXPECT_EQ(o.Value, c.Expected) << c.Text;
    }
    EXPECT_EQ(Registry().PendingResults(), 0u);
}

TEST_F(UserFunctionsTest, LoadingStopsAtTheFirstInvalidLine)
{
    Registry().LoadFromFile(DataDir + "/ThirdInvalid.FNC");
    EXPECT_EQ(Registry().Count(), 2u);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0], "Parametr missing three(x)=3");
}

TEST_F(UserFunctionsTest, MissingFileAndDialog)
{
    Define("keep(x)=x");
    Registry().LoadFromFile(DataDir + "/NoSuchFile.FNC");
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(Registry().Count(), 1u);

    // An empty name asks; cancel changes nothing.
    Registry().LoadFromFile("");
    EXPECT_EQ(host.LastRequest.Title, "Load functions from File");
    EXPECT_EQ(host.LastRequest.DefaultExt, "FNC");
    EXPECT_EQ(host.LastRequest.Filter, "User functions files (*.FNC)|*.FNC");
    EXPECT_TRUE(host.LastRequest.HideReadOnly);
    EXPECT_TRUE(host.LastRequest.FileMustExist);
    EXPECT_EQ(Registry().Count(), 1u);

    host.OpenFileAnswer = DataDir + "/Valid.FNC";
    Registry().LoadFromFile("");
    EXPECT_EQ(Registry().Count(), 5u);

    // A file that cannot be read (a folder) reports it.
    Registry().LoadFromFile(DataDir);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0], "Cannot load " + DataDir + "!");
    EXPECT_EQ(Registry().Count(), 0u);
}

TEST_F(UserFunctionsTest, InvalidDefinitionsAndTheirMessages)
{
    std::string many = "p(";
    std::string body;
    for (int i = 1; i <= 32; ++i) {
        many += (i > 1 ? ",a" : "a") + std::to_string(i);
        body += (i > 1 ? "+a" : "a") + std::to_string(i);
    }
    many += ")=" + body;
    const struct {
        std::string Line;
        std::string Message;
    } cases[] = {
        {"f(x)=2", "Parametr missing f(x)=2"},
        {"f(x,x)=x", "Dublicate parametrs (x,x)"},
        {"f()=1", "Invalid functions f()=1"},
        {"f=1", "Invalid functions f=1"},
        {"f(x)", "Invalid functions f(x)"},
        {"f(x)x+1", "Invalid functions f(x)x+1"},
        {"f(x)=", "Invalid functions f(x)="},
        {"f(x,,y)=x+y", "Invalid functions f(x,,y)=x+y"},
        {"f(x,)=x", "Invalid functions f(x,)=x"},
        {many, "Invalid functions " + many},
        // A parameter named by a placeholder character (it hung the loader).
        {"f(\x01)=\x01+1", "Invalid functions f(\x01)=\x01+1"},
        {"f(x,a\x1F)=x", "Invalid functions f(x,a\x1F)=x"},
        // A character the text could not hold, even in the comment.
        {"f(x)=x;\x81", "Invalid functions f(x)=x;\x81"},
        {";\x81", "Invalid functions ;\x81"},
    };
    for (const auto &c : cases) {
        host.Errors.clear();
        EXPECT_FALSE(Registry().AddDefinition(c.Line)) << c.Line;
        ASSERT_EQ(host.Errors.size(), 1u) << c.Line;
        EXPECT_EQ(host.Errors[0], c.Message);
    }
    EXPECT_EQ(Registry().Count(), 0u);

    // 31 parameters are the most a definition can have.
    std::string most = "q(";
    std::string sum;
    for (int i = 1; i <= 31; ++i) {
        most += (i > 1 ? ",a" : "a") + std::to_string(i);
        sum += (i > 1 ? "+a" : "a") + std::to_string(i);
    }
    Define(most + ")=" + sum);
    std::string call = "q(";
    for (int i = 1; i <= 31; ++i)
        call += (i > 1 ? ",1" : "1");
    EXPECT_EQ(Calc(call + ")").Value, 31);
}

TEST_F(UserFunctionsTest, ReplaceWholeWord)
{
    EXPECT_EQ(ReplaceWholeWord("x", "x*2"), 1u);
    EXPECT_EQ(ReplaceWholeWord("x", "max+x"), 5u);
    EXPECT_EQ(ReplaceWholeWord("a", "ab+a1+a"), 7u);
    EXPECT_EQ(ReplaceWholeWord("a", "b_a"), 3u);
    EXPECT_EQ(ReplaceWholeWord("a", "ab"), 0u);
    EXPECT_EQ(ReplaceWholeWord("ab", "a"), 0u);
}

TEST_F(UserFunctionsTest, CallErrorsAndTheirPositions)
{
    Define("f(x)=1/(x-1)");
    Define("two(x,y)=x*y");
    Define("outer(x)=f(x)+1");

    Outcome o = Calc("f(1)");
    EXPECT_EQ(o.Code, 27);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, 13);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorPosition, 2);
    EXPECT_EQ(o.Position, 4);
    EXPECT_NE(ErrorText(27).find("Division by zero"), std::string::npos);

    // A failure inside a nested call keeps the innermost code.
    o = Calc("outer(1)");
    EXPECT_EQ(o.Code, 27);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, 13);

    ExpectError("two(1)", 26, 6);
    ExpectError("two(1,)", 26, 7, 1);
    ExpectError("2+two(1,2,3)", 0, 10);
    ExpectError("f(3)4", 0, 5);
    EXPECT_EQ(Registry().PendingResults(), 0u);
}

TEST_F(UserFunctionsTest, BodyIsReadToItsEnd)
{
    Define("f(x)=2*(x)3");
    Outcome o = Calc("f(1)");
    EXPECT_EQ(o.Code, 27);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, 0);
    Define("g(x)=x)");
    EXPECT_EQ(Calc("g(1)").Code, 27);
}

TEST_F(UserFunctionsTest, RecursionEndsInStackOverflow)
{
    Define("f(x)=f(x)+1");
    Outcome o = Calc("f(1)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 27);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, 2);
    EXPECT_NE(ErrorText(27).find("Stack overflow"), std::string::npos);
    EXPECT_EQ(EngineState.EvaluationDepth, 0);
    EXPECT_EQ(EngineState.ExpressionText, "f(1)");
}

TEST_F(UserFunctionsTest, FirstMatchingDefinitionRuns)
{
    Define("f(x)=1/(x-1)");
    Define("f(x)=x");
    // The failing first one ends the search.
    EXPECT_EQ(Calc("f(1)").Code, 27);
    EXPECT_EQ(Calc("f(3)").Value, 0.5L);
}

TEST_F(UserFunctionsTest, PrepareAndSubstitute)
{
    TUserFunc f("f(x,y)=x*y+x");
    ASSERT_TRUE(f.Valid);
    EXPECT_EQ(f.ParameterCount, 2);
    EXPECT_EQ(f.WorkingBody, std::string("\x01*\x02+\x01"));
    EXPECT_TRUE(f.SubstituteArgument(1, "3"));
    EXPECT_TRUE(f.SubstituteArgument(2, "(1+1)"));
    EXPECT_EQ(f.WorkingBody, "3*(1+1)+3");
    EXPECT_FALSE(f.SubstituteArgument(3, "1"));
    EXPECT_FALSE(f.SubstituteArgument(1, "1"));
    EXPECT_TRUE(f.MissingParameter);
    f.PrepareBody();
    EXPECT_EQ(f.WorkingBody, std::string("\x01*\x02+\x01"));
}

} // namespace
