#include <algorithm>
#include <random>
#include <string>
#include <vector>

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
    EXPECT_EQ(host.Errors[0], "Cannot load " + DataDir + "! | not a file");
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

// The working body as the placeholders are put in one occurrence at a
// time, each time the first whole-word one from the start: the reference
// for the one-pass preparation.
std::string ReplacedOneAtATime(const std::vector<std::string> &parameters, std::string body)
{
    std::vector<std::string> sorted = parameters;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size(); ++j)
            if (sorted[j].size() > sorted[i].size())
                std::swap(sorted[i], sorted[j]);
    for (const std::string &parameter : sorted) {
        const std::size_t k = std::find(parameters.begin(), parameters.end(), parameter) - parameters.begin();
        while (std::size_t at = ReplaceWholeWord(parameter, body))
            body.replace(at - 1, parameter.size(), 1, static_cast<char>(k + 1));
    }
    return body;
}

// Parameter names of signs as well as letters: putting a placeholder in can
// make the occurrence before it a whole word ("a+" in "a+a+").
TEST_F(UserFunctionsTest, OnePassPreparationAsOneOccurrenceAtATime)
{
    EXPECT_EQ(TUserFunc("f(a+)=a+a+").WorkingBody, std::string("\x01\x01"));
    EXPECT_EQ(TUserFunc("f(a+,b)=a+a+a+*b").WorkingBody, std::string("\x01\x01\x01*\x02"));
    std::mt19937 random(37);
    const std::string parameterCharacters = "ab1+(";
    const std::string bodyCharacters = "ab1+*()";
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> parameters(1 + random() % 3);
        for (std::string &parameter : parameters)
            for (std::size_t n = 1 + random() % 3; n > 0; --n)
                parameter += parameterCharacters[random() % parameterCharacters.size()];
        std::string body;
        for (std::size_t n = 1 + random() % 24; n > 0; --n)
            body += random() % 3 == 0 ? parameters[random() % parameters.size()]
                                      : std::string(1, bodyCharacters[random() % bodyCharacters.size()]);
        std::string line = "f(" + parameters[0];
        for (std::size_t i = 1; i < parameters.size(); ++i)
            line += "," + parameters[i];
        line += ")=" + body;
        const TUserFunc f(line);
        if (f.DuplicateParameter || f.MissingParameter || f.ParameterText != line.substr(2, f.ParameterText.size()))
            continue;
        EXPECT_EQ(f.WorkingBody, ReplacedOneAtATime(f.Parameters, f.BodyTemplate)) << line;
    }
}

// A line of 100,000 parameter uses: each preparation compares every
// character a bounded number of times, and a call prepares nothing again.
TEST_F(UserFunctionsTest, LongBodiesArePreparedInLinearTime)
{
    std::string body = "x";
    for (int i = 1; i < 100000; ++i)
        body += i % 2 ? "+xy" : "-x";
    Define("f(x,xy)=" + body);
    const TUserFunc &f = Registry().GetItem(0);
    EXPECT_EQ(std::count(f.WorkingBody.begin(), f.WorkingBody.end(), '\x01'), 50000);
    EXPECT_EQ(std::count(f.WorkingBody.begin(), f.WorkingBody.end(), '\x02'), 50000);
    const std::size_t examined = f.ExaminedCharacters;
    // One pass over the body for each parameter.
    EXPECT_LE(examined, 2 * body.size());
    // x + 50000 xy - 49999 x
    EXPECT_EQ(Evaluate("f(2,3)"), 2 + 50000 * 3 - 49999 * 2);
    EXPECT_EQ(Evaluate("f(1,1)+f(3,3)"), 2 + 6);
    EXPECT_EQ(Registry().GetItem(0).ExaminedCharacters, examined);
}

// Arguments go into the body in one pass; an argument holding a
// placeholder character is replaced by the next argument as the one after
// the other substitution has it.
TEST_F(UserFunctionsTest, ArgumentsInOnePassAndOneAfterTheOther)
{
    Define("g(x,y)=x*y");
    Define("two(x,y)=x-y");
    EXPECT_EQ(Evaluate("g(2,3)+g(g(1,2),4)"), 14);
    EXPECT_EQ(Registry().GetItem(0).WorkingBody, "1*2");
    EXPECT_EQ(Evaluate("g(\x02,3)"), 9);
    EXPECT_EQ(Registry().GetItem(0).WorkingBody, "3*3");
    // A failing call leaves the arguments read before it in the body.
    ExpectError("two(1)", 26, 6);
    EXPECT_EQ(Registry().GetItem(1).WorkingBody, std::string("1-\x02"));
    // A body edited in place is prepared again.
    Registry().GetItem(0).BodyTemplate = "x+y*2";
    EXPECT_EQ(Evaluate("g(2,3)"), 8);
    Registry().GetItem(0).ParameterText = "y,x";
    EXPECT_EQ(Evaluate("g(2,3)"), 7);
}

// A registry of many functions finds each by name through its index, the
// first of a name when several share it, and follows every change.
TEST_F(UserFunctionsTest, ManyFunctionsAreFoundByName)
{
    for (int i = 0; i < 2000; ++i)
        Define("f" + std::to_string(i) + "(x)=x+" + std::to_string(i));
    Define("f7(x)=x*1000");
    EXPECT_EQ(Evaluate("f0(1)+f1999(1)+f7(1)"), 1 + 2000 + 8);
    EXPECT_EQ(Registry().CountNamed("f7("), 2u);
    ExpectError("f2000(1)", 0, 1);
    Registry().Delete(7);
    EXPECT_EQ(Evaluate("f7(1)"), 1000);
    Registry().GetItem(0).Name = "h(";
    EXPECT_EQ(Evaluate("h(1)"), 1);
    ExpectError("f0(1)", 0, 1);
    // Renamed through an entry taken before the index was made again.
    TUserFunc &kept = Registry().GetItem(1);
    EXPECT_EQ(Evaluate("f1(1)"), 2);
    kept.Name = "q(";
    EXPECT_EQ(Evaluate("q(1)"), 2);
    ExpectError("f1(1)", 0, 1);
}

// A few functions the same way, names alike in their first eight
// characters and a comment line among them included.
TEST_F(UserFunctionsTest, AFewFunctionsAreFoundByName)
{
    ASSERT_TRUE(Registry().AddDefinition(";a comment"));
    Define("longnames1(x)=x+1");
    Define("longnames2(x)=x+2");
    Define("longnames1(x)=x*10");
    Define("f(x)=x");
    EXPECT_EQ(Evaluate("longnames1(1)+longnames2(1)*100+f(5)"), 2 + 300 + 5);
    EXPECT_EQ(Registry().CountNamed("longnames1("), 2u);
    EXPECT_EQ(Registry().CountNamed("longnames("), 0u);
    ExpectError("longnames3(1)", 0, 1);
    TUserFunc &kept = Registry().GetItem(1);
    EXPECT_EQ(Evaluate("longnames1(1)"), 2);
    kept.Name = "longnames3(";
    EXPECT_EQ(Evaluate("longnames3(1)"), 2);
    EXPECT_EQ(Evaluate("longnames1(1)"), 10);
}

} // namespace
