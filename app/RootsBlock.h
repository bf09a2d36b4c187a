#pragma once
// The Roots block: the part of a calculation window that solves the
// Peng-Robinson cubic for the chosen mixture at a typed pressure and
// temperature, lists its three roots with a radio button each (middle,
// smallest, largest; or the real root and the complex pair) and lets the
// user choose one as the molar volume of the window's follow-up step.
//
// Controls (names fixed; positions those of the molar-volume window):
//   Pressure "Pressure"  dataEntry [MPa]  StaticText4 "MPa"         Clear "clear"
//   Temperature "Temperature"  dataEntry1  StaticText3 "Kelvin"  GroupBox1: Kelvin "in K" / Celsius "in ˚C"
//   calculate (caption and place the window's own, default button)
//   GroupBox2 "select mathematical solution*": Choice0 TextChoice0 / Choice1 TextChoice1 / Choice2 TextChoice2
//   StaticText1 "* cubic equatons have three solutions, of which two may be complex numbers"
// plus the window's own label `Result` for the chosen molar volume [cm³/mol].
//
// Use: a window adds RootsBlock::Rows(places) to its control table (or lists
// the same names at places of its own; the root radios in the set "roots",
// the unit pair in the set "units"), keeps a RootsBlock member (it looks its
// controls up at each step, by name, and stops the program on a missing
// one), and binds its handlers to it:
//
//     roots_(*this, {.emptyResults = [this] { EmptyResults(); },
//                    .followUp = [this](std::optional<double> V) { FollowUp(V); }})
//     void calculate_Action() { roots_.Calculate(); }
//     void Kelvin_Action()    { roots_.Kelvin(); }
//     void Celsius_Action()   { roots_.Celsius(); }
//     void Choice0_Action()   { roots_.Choose(0); }   // likewise 1 and 2
//     void Clear_Action()     { roots_.Clear(); EmptyResults(); }
//
// Shared state: Calculate writes TempKelvin [K], PresMPa [MPa] and
// MolarVolumes(0..2) [cm³/mol] (0 for a complex root); Choose(k) reads them
// back as they are at that moment, whichever window wrote them last.

#include <functional>
#include <optional>
#include <vector>

#include "app/ControlTable.h"

class Window;

class RootsBlock {
public:
    /// How a window's follow-up meets the block's steps.
    struct FollowUpRule {
        /// Calculate empties the results between solving the cubic and
        /// turning the root radios off, rather than after the roots are written.
        bool emptyBeforeChoicesOff = false;
        /// The follow-up reads the stored pressure (fugacities, activities,
        /// the excess volume against the pure species at P): a chosen root is
        /// then a state of the fluid only at a pressure finite and above 0.
        bool readsPressure = true;
    };

    struct Hooks {
        /// Empties the window's results, `Result` included, at the moment
        /// the rule gives.
        std::function<void()> emptyResults;
        /// Follows up a root choice. V is the chosen molar volume [cm³/mol]
        /// when it is a state of the fluid (IsFluidState, already shown in
        /// `Result`), and nothing when it is not (`Result` then reads "no
        /// solution"): the hook then leaves the follow-up results empty.
        std::function<void(std::optional<double> V)> followUp;
        FollowUpRule rule = {};
    };

    /// Where a window puts the block's controls that differ between windows.
    struct Places {
        const char* calculateText = "calculate";
        int calculateLeft = 180, calculateTop = 120, calculateWidth = 100;
        int pressureUnitWidth = 80;  ///< StaticText4 [px]
        int clearLeft = 385;         ///< Clear [px]
        const char* container = nullptr;  ///< a scrolling panel holding the block, if any
    };

    /// The block's controls in creation order, at the molar-volume window's
    /// places but for those `places` gives.
    static std::vector<Control> Rows(const Places& places);

    /// The block on the controls of `window` (looked up at each step).
    RootsBlock(Window& window, Hooks hooks);

    /// The block's part of calculate_Action: TempKelvin from dataEntry1 in the
    /// unit of the pair (kept when neither is on), PresMPa from dataEntry,
    /// the roots by Volume(fraction, TempKelvin, PresMPa), the root radios
    /// off, the root texts and MolarVolumes(0..2) written; emptyResults at
    /// its moment.
    void Calculate();
    /// Kelvin_Action / Celsius_Action: relabel StaticText3 when on; nothing else.
    void Kelvin();
    void Celsius();
    /// Choice<k>_Action: when its radio is on, takes V = MolarVolumes(k) with
    /// TempKelvin and PresMPa as they are now, writes `Result` and runs followUp.
    void Choose(int k);
    /// The block's part of Clear_Action: empties both fields and the root
    /// texts and turns the root radios off; units and shared state stay.
    void Clear();

    /// The molar volume [cm³/mol] of the root last followed up, at full
    /// precision, while its choice stands (nothing after Calculate, Clear or
    /// a choice that is no state).
    std::optional<double> ChosenVolume() const { return chosen_; }

private:
    Window& window_;
    Hooks hooks_;
    std::optional<double> chosen_;
};
