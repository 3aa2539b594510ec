#include "engine/Functions.h"
#include "engine/NlxMain.h"

// The 22 unit conversions: the argument times a fixed factor.

namespace
{

constexpr int FirstConversionCode = FunctionCode::FirstUnitConversion;
constexpr int LastConversionCode = FunctionCode::LastUnitConversion;

constexpr long double ConversionFactors[LastConversionCode - FirstConversionCode + 1] = {
    0.30480000000122L,       // 45 ft_m: feet to metres
    3.28083989499999155L,    // 46 m_ft: metres to feet
    1.60934700008551L,       // 47 ml_km: miles to kilometres
    0.621370033900002049L,   // 48 km_ml: kilometres to miles
    453.592370001217751L,    // 49 lb_g: pounds to grams
    0.00220462262184285714L, // 50 g_lb: grams to pounds
    0.473162499999975038L,   // 51 pt_l: pints to litres
    2.113438829155L,         // 52 l_pt: litres to pints
    3.78529999999980031L,    // 53 gl_l: gallons to litres
    0.264179853644375L,      // 54 l_gl: litres to gallons
    0.914400000282368L,      // 55 yd_m: yards to metres
    1.09361329799999852L,    // 56 m_yd: metres to yards
    0.0254000000001014L,     // 57 in_m: inches to metres
    39.3700787400003098L,    // 58 m_in: metres to inches
    28.3495231250761094L,    // 59 oc_g: ounces to grams
    0.0352739619494857143L,  // 60 g_oc: grams to ounces
    123.02224999999351L,     // 61 br_l: barrels to litres
    0.00812861088136538462L, // 62 br_oc: litres to barrels
    0.00378541086000157L,    // 63 usgl_cm: US gallons to cubic metres
    264.172116841125456L,    // 64 cm_usgl: cubic metres to US gallons
    0.00454609818520189L,    // 65 bigl_cm: imperial gallons to cubic metres
    219.96885224677355L,     // 66 cm_bigl: cubic metres to imperial gallons
};

} // namespace

long double ConversionFactor(int code)
{
    if (code < FirstConversionCode || code > LastConversionCode)
        return 0;
    return ConversionFactors[code - FirstConversionCode];
}

long double UnitConversion(int code, long double x)
{
    return x * ConversionFactor(code);
}
