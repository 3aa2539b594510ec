#include "calculator/ConvUnits.h"

#include "engine/Units.h"

#include <array>
#include <vector>

namespace ConvUnits {
namespace {

// Each unit once, as its size in the base unit of its category. Decimal
// multiples follow the SI prefixes; the other sources are named beside the
// values they define.
struct TUnit {
    const char *Name; // UTF-8
    long double Value;
};

// Exact definitions that several units are built from.
constexpr long double Inch = 0.0254L;          // m, international yard and pound (1959)
constexpr long double Foot = 12 * Inch;        // m
constexpr long double Yard = 3 * Foot;         // m
constexpr long double Mile = 5280 * Foot;      // m, statute mile
constexpr long double Chain = 66 * Foot;       // m, Gunter's chain
constexpr long double Rod = 16.5L * Foot;      // m
constexpr long double Acre = 43560 * Foot * Foot; // m², international acre
constexpr long double AstronomicalUnit = 149597870700.0L; // m, IAU 2012 B2
constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double Day = 86400;             // s
constexpr long double Year = 365 * Day;        // s, the common calendar year
constexpr long double Pound = 0.45359237L;     // kg, international pound (1959)
constexpr long double Grain = Pound / 7000;    // kg
constexpr long double StandardGravity = 9.80665L; // m/s², 3rd CGPM (1901)
constexpr long double PoundForce = Pound * StandardGravity; // N
constexpr long double Poundal = Pound * Foot;  // N, 1 lb·ft/s²
constexpr long double USGallon = 231 * Inch * Inch * Inch * 1000; // l, 231 in³
constexpr long double ImperialGallon = 4.54609L; // l, UK Weights and Measures Act 1985
constexpr long double BtuIT = 1055.05585262L;  // J, International Table BTU

const std::vector<TUnit> LengthUnits = {
    {"A°", 1e-10L},                       // ångström
    {"Astron.unit", AstronomicalUnit},
    {"Chain", Chain},
    {"CM", 0.01L},
    {"Fathom", 6 * Foot},
    {"Fermi", 1e-15L},                    // femtometre
    {"Foot", Foot},
    {"Furlong", 660 * Foot},
    {"Inch", Inch},
    {"KM", 1000},
    {"League", 3 * Mile},                 // statute league
    {"Light year", 9460730472580800.0L},  // IAU: Julian year times c
    {"Meter", 1},
    {"Mil", Inch / 1000},
    {"Mile", Mile},
    {"MM", 0.001L},
    {"µM", 1e-6L},
    {"Nautical Mile", 1852},              // international nautical mile (1929)
    {"Parsec", AstronomicalUnit * 648000 / Pi}, // IAU 2015 B2
    {"Yard", Yard},
};

const std::vector<TUnit> TemperatureUnits = {
    {"Celsium", 1}, {"Farhenheit", 1}, {"Kelvin", 1}, {"Rankine", 1}, {"Réaumur", 1},
};

const std::vector<TUnit> VolumeUnits = {
    {"Barrel", 31.5L * USGallon},         // US fluid barrel
    {"Barrel (oil)", 42 * USGallon},      // petroleum barrel
    {"CM³", 0.001L},
    {"Deciliter", 0.1L},
    {"Dekaliter", 10},
    {"Foot³", Foot * Foot * Foot * 1000},
    {"Gallon", USGallon},                 // US liquid gallon
    {"Galon (GB)", ImperialGallon},
    {"Hectoliter", 100},
    {"Inch³", Inch * Inch * Inch * 1000},
    {"Liter", 1},
    {"Meter³", 1000},
    {"Milliliter", 0.001L},
    {"Ounce (oz.)", USGallon / 128},      // US fluid ounce
    {"Ounce (GB)", ImperialGallon / 160}, // imperial fluid ounce
    {"Pint", USGallon / 8},               // US liquid pint
    {"Pint (GB)", ImperialGallon / 8},
    {"Quart", USGallon / 4},              // US liquid quart
    {"Quart (GB)", ImperialGallon / 4},
    {"Yard³", Yard * Yard * Yard * 1000},
};

const std::vector<TUnit> AreaUnits = {
    {"Arce", Acre},
    {"Are", 100},
    {"CM²", 1e-4L},
    {"Chain²", Chain * Chain},
    {"Decimeter²", 0.01L},
    {"Dekameter²", 100},
    {"Foot²", Foot * Foot},
    {"Hectare", 10000},
    {"Hectometre²", 10000},
    {"Inch²", Inch * Inch},
    {"Kilometer²", 1e6L},
    {"Meter²", 1},
    {"Micrometer²", 1e-12L},
    {"Mile", Mile * Mile},                // square mile
    {"Millimeter²", 1e-6L},
    {"Nonometer²", 1e-18L},               // square nanometre
    {"Rod²", Rod * Rod},
    {"Rood", Acre / 4},
    {"Township", 36 * Mile * Mile},       // US survey township, 6 x 6 miles
    {"Yard²", Yard * Yard},
};

const std::vector<TUnit> TimeUnits = {
    {"Attosecond", 1e-18L},
    {"Century", 100 * Year},
    {"Day", Day},
    {"Decade", 10 * Year},
    {"Femtosecond", 1e-15L},
    {"Fornight", 14 * Day},               // fortnight
    {"Hour", 3600},
    {"Leap year", 366 * Day},
    {"Microsecond", 1e-6L},
    {"Miiiennium", 1000 * Year},          // millennium
    {"Millisecond", 0.001L},
    {"Minute", 60},
    {"Month", Year / 12},
    {"Nanosecond", 1e-9L},
    {"Picosecond", 1e-12L},
    {"Second", 1},
    {"Week", 7 * Day},
    {"Year", Year},
};

const std::vector<TUnit> MassUnits = {
    {"Carat", 0.0002L},                   // metric carat, 200 mg
    {"Dalton", 1.66053906660e-27L},       // CODATA 2018
    {"Dyne", 1e-5L / StandardGravity},    // the mass that 1 dyn weighs: 1/980.665 g
    {"Grain", Grain},
    {"Gram", 0.001L},
    {"Kilogram", 1},
    {"Kip", 1000 * Pound},
    {"Microgram", 1e-9L},
    {"Ounce", Pound / 16},                // avoirdupois ounce
    {"Pennyweight", 24 * Grain},
    {"Pound", Pound},
    {"Poundal", Pound / 32.17404856L},    // the mass that 1 pdl weighs: 1 lb / (g in ft/s²)
    {"Quarter", 25 * Pound},              // US quarter
    {"Quarter (GB)", 28 * Pound},         // imperial quarter
    {"Slug", PoundForce / Foot},          // 1 lbf·s²/ft
    {"Ton", 2000 * Pound},                // short ton
    {"Ton (long)", 2240 * Pound},
    {"Ton (metric)", 1000},
    {"Troy ounce", 480 * Grain},
    {"Troy Pound", 5760 * Grain},
};

const std::vector<TUnit> ForceUnits = {
    {"Dyne", 1e-5L},
    {"Gram force", StandardGravity / 1000},
    {"Joule/CM", 100},
    {"Joule/Meter", 1},
    {"Kilogram force", StandardGravity},
    {"Kilonewton", 1000},
    {"Kip force", 1000 * PoundForce},
    {"Millinewton", 0.001L},
    {"Newton", 1},
    {"Ounce force", PoundForce / 16},
    {"Pound force", PoundForce},
    {"Poundal", Poundal},
};

const std::vector<TUnit> AccelerationUnits = {
    {"cm/sec²", 0.01L},
    {"Foot/sec²", Foot},
    {"g", StandardGravity},
    {"gal", 0.01L},                       // galileo, 1 cm/s²
    {"Inch/sec²", Inch},
    {"m/sec²", 1},
    {"Mile/sec²", Mile},
    {"Yard/sec²", Yard},
    {"km/sec²", 1000},
};

const std::vector<TUnit> EnergyUnits = {
    {"Calorie", 4.1868L},                 // International Table calorie
    {"Calorie(chem.)", 4.184L},           // thermochemical calorie
    {"Dyne*cm (erg)", 1e-7L},
    {"Electron volt", 1.602176634e-19L},  // exact since the 2019 SI
    {"Foot*pound", Foot * PoundForce},
    {"Gram force*cm", StandardGravity / 1000 / 100},
    {"Horsepower*hour", 550 * Foot * PoundForce * 3600}, // mechanical horsepower
    {"Inch*ouns", Inch * PoundForce / 16},
    {"Inch*pound", Inch * PoundForce},
    {"Joul(newton*m)", 1},
    {"Kilowatt*hour", 3.6e6L},
    {"Poundal*foot", Poundal * Foot},
    {"Term", 100000 * BtuIT},             // therm
    {"Ton", 4.184e9L},                    // ton of TNT
};

const std::vector<TUnit> &Units(int category)
{
    static const std::array<const std::vector<TUnit> *, CategoryCount + 1> table = {
        &LengthUnits, &LengthUnits, &TemperatureUnits, &VolumeUnits, &AreaUnits,
        &TimeUnits,   &MassUnits,   &ForceUnits,       &AccelerationUnits, &EnergyUnits,
    };
    return *table.at(category >= 1 && category <= CategoryCount ? category : 0);
}

const TUnit &UnitAt(int category, int unit)
{
    return Units(category).at(size_t(unit - 1));
}

} // namespace

int UnitCount(int category)
{
    if (category < 1 || category > CategoryCount)
        return 0;
    return int(Units(category).size());
}

QString UnitName(int category, int unit)
{
    if (unit < 1 || unit > UnitCount(category))
        return QString();
    return QString::fromUtf8(UnitAt(category, unit).Name);
}

long double UnitValue(int category, int unit)
{
    return UnitAt(category, unit).Value;
}

long double ConversionFactor(int category, int from, int to)
{
    if (from == to)
        return 1;
    return UnitValue(category, from) / UnitValue(category, to);
}

long double UnitMinimum(int category, int unit)
{
    if (category == Length)
        return -1e4000L;
    if (category == Temperature) {
        // Absolute zero on each scale; Kelvin and Rankine as every other
        // amount that cannot be negative.
        static constexpr long double zero[] = {0, -273.15L, -459.67L, -1e-4000L, -1e-4000L, -218.52L};
        return unit >= 1 && unit <= 5 ? zero[unit] : -1e-4000L;
    }
    return -1e-4000L;
}

long double UnitMaximum(int, int)
{
    return 1e4000L;
}

TTemperatures ConvertTemperature(int from, long double v)
{
    // 5/9 as the nearest 10-byte real.
    constexpr long double FiveNinths = 5.0L / 9.0L;
    TTemperatures r;
    long double celsius = v;
    switch (from) {
    case 1: celsius = v; break;
    case 2: celsius = FahrenheitToCelsius(v); break;
    case 3: celsius = KelvinToCelsius(v); break;
    case 4: celsius = KelvinToCelsius(v * FiveNinths); break;
    case 5: celsius = v / 0.8L; break;
    default: return r;
    }
    r.Scale[1] = celsius;
    r.Scale[2] = CelsiusToFahrenheit(celsius);
    r.Scale[3] = CelsiusToKelvin(celsius);
    r.Scale[4] = CelsiusToKelvin(celsius) * 1.8L;
    r.Scale[5] = celsius * 0.8L;
    // The rows of the table that do not pass through Celsius.
    if (from == 3)
        r.Scale[4] = v * 1.8L;
    if (from == 4)
        r.Scale[3] = v * FiveNinths;
    r.Scale[from] = v;
    return r;
}

} // namespace ConvUnits
