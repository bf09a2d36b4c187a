#include "engine/core/Species.h"

#include <algorithm>

namespace Globals {

const std::array<SpeciesData, kSpeciesCount> kSpeciesData = {{
    // name        Ttrip [K]  Tc [K]   Pc [MPa] Vc [cm³/mol] omega    M [g/mol]
    {"H2O",        273.16,    647.13,  22.055,  56.0,        0.3449,  18.01528},
    {"CO2",        216.592,   304.19,  7.382,   94.0,        0.2276,  44.0098},
    {"N2",         63.148,    126.1,   3.394,   90.1,        0.0403,  28.01348},
    {"H2S",        187.6,     373.53,  8.963,   98.5,        0.0827,  34.08188},
    {"NH3",        195.4,     405.6,   11.28,   72.5,        0.25,    17.03056},
    {"H2",         13.8,      33.18,   1.313,   64.2,        -0.215,  2.01588},
    {"O2",         54.361,    154.58,  5.043,   73.4,        0.0218,  31.9988},
    {"CO",         68.127,    132.92,  3.499,   93.1,        0.0663,  28.0104},
    {"Ar",         83.3,      150.87,  4.898,   74.29496,    0.0,     39.9484},
    {"CH4",        90.6941,   190.56,  4.599,   98.6,        0.0115,  16.04276},
    {"C2H6",       90.352,    305.32,  4.872,   145.5,       0.0995,  30.06964},
    {"C3H8",       85.47,     369.83,  4.248,   200.0,       0.1523,  44.096},
    {"i-C4H10",    113.55,    408.14,  3.648,   262.7,       0.177,   58.123},
    {"n-C4H10",    134.6,     425.12,  3.796,   255.0,       0.2002,  58.123},
    {"i-C5H12",    143.46,    460.43,  3.381,   305.8,       0.2275,  72.15},
    {"n-C5H12",    112.65,    469.7,   3.37,    313.0,       0.2515,  72.15},
    {"n-C6H14",    177.83,    507.6,   3.025,   371.0,       0.3013,  86.177},
    {"n-C7H16",    182.55,    540.2,   2.74,    428.0,       0.3495,  100.204},
    {"n-C8H18",    216.37,    568.7,   2.49,    486.0,       0.3995,  114.231},
    {"n-C9H20",    219.7,     594.6,   2.29,    544.0,       0.4435,  128.258},
    {"n-C10H22",   243.5,     617.7,   2.11,    600.0,       0.4923,  142.285},
}};

namespace {

// Rows of the interaction table: the species with the lower index, then its
// values against CH4, C2H6, ..., n-C10H22 (indices 9..20). The values are kept
// as published, including those that leave their row's trend.
struct KijRow {
    SpeciesIndex row;
    std::array<double, 12> againstMethaneToDecane;
};

constexpr std::array<KijRow, 7> kKijRows = {{
    {1,  {0.107, 0.1322, 0.1241, 0.14, 0.1333, 0.14, 0.14, 0.145, 0.145, 0.145, 0.0145, 0.0145}},
    {2,  {0.0311, 0.0515, 0.0852, 0.1, 0.0711, 0.1, 0.1, 0.1496, 0.1441, 0.15, 0.155, 0.155}},
    {9,  {0, 0.0026, 0.014, 0.0256, 0.0133, 0.0056, 0.0236, 0.0422, 0.0352, 0.047, 0.0474, 0.05}},
    {10, {0, 0, 0.0011, 0.0067, 0.0096, 0.008, 0.0078, 0.014, 0.015, 0.016, 0.019, 0.03}},
    {11, {0, 0, 0, 0.0078, 0.0033, 0.0111, 0.012, 0.0267, 0.056, 0.059, 0.007, 0.02}},
    {12, {0, 0, 0, 0, 0, 0.004, 0.002, 0.024, 0.025, 0.026, 0.006, 0.01}},
    {13, {0, 0, 0, 0, 0, 0.017, 0.017, 0.0174, 0.019, 0.012, 0.01, 0.001}},
}};

constexpr std::array<std::array<double, kSpeciesCount>, kSpeciesCount> BuildKij()
{
    std::array<std::array<double, kSpeciesCount>, kSpeciesCount> k{};
    for (const KijRow& r : kKijRows) {
        for (int c = 0; c < 12; ++c) {
            const int j = 9 + c;
            if (j > r.row) k[r.row][j] = r.againstMethaneToDecane[c];
        }
    }
    return k;
}

}  // namespace

const std::array<std::array<double, kSpeciesCount>, kSpeciesCount> kij = BuildKij();

std::string_view SpeciesName(SpeciesIndex i)
{
    if (i < 0 || i >= kSpeciesCount) return {};
    return kSpeciesData[i].name;
}

double InteractionParameter(SpeciesIndex i, SpeciesIndex j)
{
    if (i < 0 || i >= kSpeciesCount || j < 0 || j >= kSpeciesCount) return 0.0;
    return i < j ? kij[i][j] : kij[j][i];
}

}  // namespace Globals
