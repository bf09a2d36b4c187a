#pragma once
// The Roots block: the part of a calculation window that solves the
// Peng-Robinson cubic for the chosen mixture at a typed pressure and
// temperature, lists its three roots with a radio button each (middle,
// smallest, largest; or the real root and the complex pair) and lets the
// user choose one as the molar volume of the window's follow-up step.
//
// Controls (names fixed; positions those of the molar-volume window):
//   Pressure "Pressure"  dataEntry [MPa]  StaticText4 "MPa"         Clear "clear"
//   Temperature "Temperature"  dataEntry1  StaticText3 "Kelvin"  GroupBox1 around Kelvin "in K" / Celsius "in ˚C"
//   calculate (caption and place the window's own, default button)
//   GroupBox2 "select mathematical solution*" around Choice0 TextChoice0 / Choice1 TextChoice1 / Choice2 TextChoice2
//   StaticText1 "* cubic equatons have three solutions, of which two may be complex numbers"
// plus the window's own label `Result` for the chosen molar volume [cm³/mol].
//
// Use: a window adds RootsBlock::Rows(places), ClearButton and Footnote to
// its control table where its creation order has them (Tab follows that
// order), keeps a RootsBlock member (it looks its controls up at each step,
// by name, and stops the program on a missing one), and binds its handlers
// to it:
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

    /// Where a window puts the block's controls; the defaults are the
    /// molar-volume window's places [px]. Rows hang from these: the
    /// temperature row 40 below the pressure row, the unit pair 7 inside its
    /// frame and 21 apart, the roots 30, 55 and 80 below their frame's top
    /// with each text 25 right of its radio, the footnote 115 below that top.
    struct Places {
        const char* calculateText = "calculate";
        int calculateLeft = 180, calculateTop = 120, calculateWidth = 100;
        int top = 20;               ///< the pressure row and Clear
        int unitLeft = 285;         ///< StaticText4 and StaticText3
        int pressureUnitWidth = 80;  ///< StaticText4
        int pairLeft = 370, pairTop = 60;    ///< GroupBox1
        int clearLeft = 385;                 ///< Clear
        int rootsLeft = 100, rootsTop = 170;  ///< GroupBox2
        int choiceLeft = 115;                 ///< Choice0..2
        const char* footnoteName = "StaticText1";
        int footnoteLeft = 245;
        const char* container = nullptr;  ///< a scrolling panel holding the block, if any
    };

    /// The block's controls from "Pressure" to "TextChoice2", in the creation
    /// order every window that carries the block shares: captions, fields,
    /// calculate, root 0's text, unit labels, unit pair, root radios 0, 2, 1,
    /// the two frames (drawn behind what they frame), root texts 1 and 2.
    /// Tab follows this order.
    static std::vector<Control> Rows(const Places& places);
    /// "clear" and the footnote on the roots, which each window creates at
    /// a moment of its own.
    static Control ClearButton(const Places& places);
    static Control Footnote(const Places& places);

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
