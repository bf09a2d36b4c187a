#pragma once
// The composition window: mole fractions of the 21 species and their running
// sum. Each field keeps the count of its species in IntegerFraction, in units
// of 1/PrecisionFactor; "continue" accepts the composition only when every
// entry is a mole fraction and the counts add up to PrecisionFactor exactly.

#include <array>
#include <cstdint>
#include <optional>

#include "app/Window.h"
#include "engine/core/Species.h"

class Start2Window : public Window {
    Q_OBJECT
public:
    Start2Window();

private:
    void H2Onumber_TextChange() { Entry(0); }
    void CO2number_TextChange() { Entry(1); }
    void N2number_TextChange() { Entry(2); }
    void H2Snumber_TextChange() { Entry(3); }
    void NH3number_TextChange() { Entry(4); }
    void H2number_TextChange() { Entry(5); }
    void O2number_TextChange() { Entry(6); }
    void COnumber_TextChange() { Entry(7); }
    void Arnumber_TextChange() { Entry(8); }
    void CH4number_TextChange() { Entry(9); }
    void C2H6number_TextChange() { Entry(10); }
    void C3H8number_TextChange() { Entry(11); }
    void iC4H10number_TextChange() { Entry(12); }
    void nC4H10number_TextChange() { Entry(13); }
    void iC5H12number_TextChange() { Entry(14); }
    void nC5H12number_TextChange() { Entry(15); }
    void nC6H14number_TextChange() { Entry(16); }
    void nC7H16number_TextChange() { Entry(17); }
    void nC8H18number_TextChange() { Entry(18); }
    void nC9H20number_TextChange() { Entry(19); }
    void nC10H22number_TextChange() { Entry(20); }
    void continue2_Action();
    void Clear_Action();

    /// Counts the typed fraction of species k and shows the new sum.
    void Entry(Globals::SpeciesIndex k);
    /// Σ counts, or nothing when an entry has no count or the sum leaves
    /// the 64-bit range.
    std::optional<std::int64_t> Total() const;
    void ShowSum();

    /// Entries whose count cannot be formed (infinite, or beyond the 64-bit
    /// range); their element of IntegerFraction holds 0.
    std::array<bool, Globals::kSpeciesCount> uncounted_{};
};
