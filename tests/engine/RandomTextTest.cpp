/*
 * Drives the engine with 20,000 texts built at random from its own characters and a few
 * multi-character words. User functions and preset slots are defined first. After each text, the
 * outcome must be finite, or must be an error whose position lies inside the text. No evaluation
 * depth or pending call result may be left behind, and the expression text must be unchanged.
 */
#include <cmath>
#include <random>
#include <string>

#include "EngineTestSupport.h"

namespace {

// Random texts from the language's own characters: whatever they are, a
// calculation ends with a finite value or a recorded error, and leaves no
// nesting level or call result behind.
class RandomTextTest : public EngineTest {};

TEST_F(RandomTextTest, EveryTextEndsCleanly)
{
    const std::string alphabet = std::string("0123456789.$:E+-*/%^&|\\()?,=XYJKMabfgpie") +
                                 Sq() + Cube() + Root() + PiChar();
    const char *words[] = {"f(", "g(", "pi", "forJtoKstepMdo(", "sin(", "(a=", "(X=", "1E", "$F"};
    // A fixed seed draws the same texts on every run, so a failing text printed by the checks can
    // be run again.
    std::mt19937 random(12345);
    ASSERT_TRUE(EngineState.UserFunctions.AddDefinition("f(x)=x*2+1"));
    ASSERT_TRUE(EngineState.UserFunctions.AddDefinition("g(a,b)=f(a)-b"));
    SetSlot('J', 1);
    SetSlot('K', 3);
    SetSlot('M', 1);
    SetSlot('X', 2);
    SetSlot('Y', UndefinedValue, "X+1");
    for (int n = 0; n < 20000; ++n) {
        // Mixes bases: n=14 gives base 1, n=22 gives base 2 and n=5 gives base 0; n=77 gives base
        // 1, because the test for 7 comes first.
        SetBase(n % 7 == 0 ? 1 : n % 11 == 0 ? 2 : 0);
        std::string text;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i) {
            if (random() % 5 == 0)
                text += words[random() % std::size(words)];
            else
                text += alphabet[random() % alphabet.size()];
        }
        Outcome o = Calc(text);
        if (!o.Failed) {
            EXPECT_TRUE(std::isfinite(o.Value)) << text;
        } else {
            EXPECT_GE(o.Position, 0) << text;
            // The position may be one past the end, for example up to 6 for a five-character text.
            EXPECT_LE(o.Position, static_cast<int32_t>(text.size()) + 1) << text;
        }
        ASSERT_EQ(EngineState.EvaluationDepth, 0) << text;
        ASSERT_EQ(EngineState.UserFunctions.PendingResults(), 0u) << text;
        ASSERT_EQ(EngineState.ExpressionText, text);
        // When slot 7 has become undefined, J is set back to 1 before the next text.
        if (EngineState.PredefinedVariables[7].Value == UndefinedValue)
            SetSlot('J', 1);
    }
}

} // namespace
