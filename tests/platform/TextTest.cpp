#include "platform/Text.h"

#include <gtest/gtest.h>

TEST(Text, Windows1252RoundTripKeepsEveryByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    EXPECT_EQ(Text::toAnsi(Text::fromAnsi(all)), all);
}

TEST(Text, Windows1252MapsTheHighControlsAndLatin1)
{
    EXPECT_EQ(Text::fromAnsi(std::string("\x80\x99\xB2\xB3\xBD\xE9")), QStringLiteral("€™²³½é"));
    EXPECT_EQ(Text::toAnsi(QStringLiteral("€ é √")), std::string("\x80 \xE9 ?"));
}

TEST(Text, SplitLinesAcceptsEveryLineEnd)
{
    EXPECT_EQ(Text::splitLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(Text::splitLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(Text::splitLines(QString()).isEmpty());
    EXPECT_EQ(Text::joinLinesCrLf({"a", "b"}), QStringLiteral("a\r\nb\r\n"));
}

TEST(Text, TrimmedTakesOnlyTheListedBlanks)
{
    EXPECT_EQ(Text::trimmed(u"\v x y\t ", u" \t"), QStringView(u"\v x y"));
    EXPECT_EQ(Text::trimmed(u"\f\v x\t", u" \t\v\f"), QStringView(u"x"));
    EXPECT_TRUE(Text::trimmed(u" \t ", u" \t").isEmpty());
    EXPECT_TRUE(Text::trimmed(u"", u" ").isEmpty());
}

TEST(Text, FilesAreReadAsUtf8WhenTheyAreAndAsWindows1252Otherwise)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"\xEF\xBB\xBF" "mu0 = 1", QStringLiteral("mu0 = 1")},          // a byte-order mark is skipped
        {"\xEF\xBB\xBF" "\xC2\xB5" "0", QStringLiteral("µ0")},            // and UTF-8 after it is read
        {"\xC2\xB5" "0 = 4\xCF\x80", QStringLiteral("µ0 = 4π")},          // UTF-8 without a mark
        {"\xB5" "0 = caf\xE9 \x80", QStringLiteral("µ0 = café €")},       // Windows-1252
        {"\xEF\xBB\xBF" "caf\xE9", QStringLiteral("café")},               // a mark before Windows-1252
        {"\xC3\xA9\xC3", QStringLiteral("Ã©Ã")},                          // cut short: not UTF-8
        {"\xC0\xAF", QStringLiteral("À¯")},                               // an overlong form: not UTF-8
        {"\xED\xA0\x80", QStringLiteral("í\u00A0€")},                      // a surrogate: not UTF-8
        {"\xEF\xBB\xBF", QString()},
        {QByteArray(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text::fromFile(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

// Files of some hundred kilobytes: a character of two, three or four bytes
// at every place around each 64 KiB mark reads as itself, and a single byte
// that UTF-8 has not, anywhere, makes the whole file Windows-1252, as does a
// character cut short just before such a mark. Text::isUtf8 judges the bytes
// alike.
TEST(Text, LongFilesAreReadWholeAsUtf8OrWholeAsWindows1252)
{
    const QString characters[] = {QStringLiteral("\u00E9"), QStringLiteral("\u20AC"), QStringLiteral("\U0001D465")};
    for (const qsizetype mark : {qsizetype(64) << 10, qsizetype(128) << 10}) {
        for (const QString &character : characters) {
            for (qsizetype before = 1; before <= 4; ++before) {
                SCOPED_TRACE(testing::Message() << "mark " << mark << ", " << character.toStdString() << ", "
                                                << before << " bytes before it");
                const QString text = QString(mark - before, QLatin1Char('a')) + character + QStringLiteral("b\r\n") +
                                     QString(1000, QLatin1Char('c')) + character;
                EXPECT_EQ(Text::fromFile(text.toUtf8()), text);
                EXPECT_TRUE(Text::isUtf8(text.toUtf8()));
                QByteArray windows = text.toUtf8() + "\xE9";
                EXPECT_EQ(Text::fromFile(windows), Text::fromAnsi(windows));
                EXPECT_FALSE(Text::isUtf8(windows));
            }
        }
        // A character's first bytes, then a byte that begins the next one.
        for (const QByteArray &cut : {QByteArray("\xC3"), QByteArray("\xE2\x82"), QByteArray("\xF0\x9D\x91")}) {
            const QByteArray bytes = QByteArray(mark - cut.size(), 'a') + cut + "b";
            EXPECT_EQ(Text::fromFile(bytes), Text::fromAnsi(bytes)) << cut.toHex().toStdString() << " at " << mark;
            EXPECT_FALSE(Text::isUtf8(bytes)) << cut.toHex().toStdString() << " at " << mark;
        }
        // More bytes that continue a character across the mark than any
        // character has.
        const QByteArray overlong = QByteArray(mark - 1, 'a') + "\xC3" + QByteArray(10, '\x80') + "b";
        EXPECT_EQ(Text::fromFile(overlong), Text::fromAnsi(overlong)) << mark;
        EXPECT_FALSE(Text::isUtf8(overlong)) << mark;
    }
}

// U+FEFF inside a text is a character (a zero-width no-break space): only a
// byte-order mark before the file's first character is left out, wherever
// the reader's pieces begin, and a text that begins with one is written so
// that it comes back.
TEST(Text, AZeroWidthNoBreakSpaceReadsAsItselfAnywhere)
{
    const QString space(QChar(0xFEFF));
    const qsizetype mark = qsizetype(64) << 10;
    for (const qsizetype at : {qsizetype(0), qsizetype(1), mark - 1, mark, mark + 1, 2 * mark}) {
        const QString text = QString(at, QLatin1Char('a')) + space + QStringLiteral("\u00E9\r\n");
        if (at > 0) {
            EXPECT_EQ(Text::fromFile(text.toUtf8()), text) << at;
        }
        EXPECT_EQ(Text::fromFile("\xEF\xBB\xBF" + text.toUtf8()), text) << "after a mark, " << at;
        EXPECT_EQ(Text::fromFile(Text::toFile(text)), text) << "written, " << at;
    }
}

TEST(Text, FilesAreWrittenInWindows1252UnlessACharacterNeedsMore)
{
    EXPECT_EQ(Text::toFile(QStringLiteral("café € ?")), QByteArray("caf\xE9 \x80 ?"));
    EXPECT_EQ(Text::toFile(QStringLiteral("Ω plot, café")), QStringLiteral("Ω plot, café").toUtf8());
    for (const QString &text : {QStringLiteral("café € ?\r\n"), QStringLiteral("Ω plot\r\ncafé €\r\n"),
                                QStringLiteral("\U0001D465 = 1")})
        EXPECT_EQ(Text::fromFile(Text::toFile(text)), text);
    EXPECT_EQ(Text::firstNotAnsi(u"a?€π"), 3);
    EXPECT_EQ(Text::firstNotAnsi(u"a?€"), -1);
}

TEST(Text, Windows1252ThatWouldReadOtherwiseIsWrittenAsUtf8)
{
    // Each text's Windows-1252 bytes read as UTF-8 or open with the
    // byte-order mark: written so, they would come back as other characters.
    for (const QString &text : {QStringLiteral("Ã©"), QStringLiteral("2*Â²\r\nx\r\n"),
                                QStringLiteral("1.2ï»¿0\r\n"), QStringLiteral("ï»¿X=5\r\n"),
                                QStringLiteral("â€“ and Ã©")}) {
        const QByteArray bytes = Text::toFile(text);
        EXPECT_EQ(bytes, text.toUtf8()) << text.toStdString();
        EXPECT_EQ(Text::fromFile(bytes), text) << text.toStdString();
    }
    // Cut short, or beside a byte that no UTF-8 has, they stay Windows-1252.
    EXPECT_EQ(Text::toFile(QStringLiteral("Ã© ²")), QByteArray("\xC3\xA9 \xB2"));
    EXPECT_EQ(Text::toFile(QStringLiteral("x ï»")), QByteArray("x \xEF\xBB"));
}

TEST(Text, ExpressionsKeepEveryPosition)
{
    const std::string f(1, Text::ForeignCharacter);
    const struct
    {
        QString text;
        std::string expression;
    } cases[] = {
        {QStringLiteral("10\u22122"), "10-2"},                      // the minus sign reads as "-"
        {QStringLiteral("3\u00D74\u00F72"), "3*4/2"},               // times and division signs
        {QStringLiteral("\u03C0*2"), f + "*2"},                    // no Windows-1252 form
        {QStringLiteral("\u221A16"), f + "16"},
        {QStringLiteral("\uFF11+\uFF12"), f + "+" + f},             // full-width digits
        {QStringLiteral("\U0001D465+1"), f + f + "+1"},             // two UTF-16 units, two places
        {QStringLiteral("a\tb") + QChar(127) + QChar(0) + QChar(0x81), "a" + f + "b" + f + f + f},
        {QStringLiteral("caf\u00E9\u20AC\u00B2\u00BD?"), "caf\xE9\x80\xB2\xBD?"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Text::toExpression(c.text), c.expression) << c.text.toStdString();
        EXPECT_EQ(qsizetype(Text::toExpression(c.text).size()), c.text.size());
    }
    EXPECT_EQ(Text::fromExpression("2*" + f), QStringLiteral("2*\uFFFD"));
    EXPECT_EQ(Text::fromExpression("caf\xE9"), QStringLiteral("café"));
    // An edit that shows the same engine text keeps its own characters.
    EXPECT_EQ(Text::shownExpression(QStringLiteral("\u03C0*2"), f + "*2"), QStringLiteral("\u03C0*2"));
    EXPECT_EQ(Text::shownExpression(QStringLiteral("1 + 2"), "1+2"), QStringLiteral("1+2"));
}
