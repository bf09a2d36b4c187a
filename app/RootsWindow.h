#pragma once
// A calculation window that carries the Roots block (app/RootsBlock.h) and
// follows up the chosen root with results of its own: the molar-volume,
// fugacity, activity and thermodynamic-function windows. It binds the block's
// handlers, in the order calculate, Kelvin, Celsius, Choice0, Choice2,
// Choice1, Clear; a window names what its results are (EmptyResults) and how
// a chosen root is followed up (FollowUp).

#include <optional>

#include "app/RootsBlock.h"
#include "app/Window.h"

class RootsWindow : public Window {
    Q_OBJECT
public:
    /// `rule`: how the window's follow-up meets the block's steps.
    explicit RootsWindow(const WindowProps& props, RootsBlock::FollowUpRule rule = {});

protected:
    /// Binds the block's controls to its handlers; call once, after Build.
    void BindRootsBlock();

    /// Empties every result of the window, `Result` included: after each
    /// roots calculation and in "clear" after the block's own part.
    virtual void EmptyResults() = 0;
    /// The follow-up of a chosen root V [cm³/mol], or of none when the root is
    /// no state of the fluid (RootsBlock::Hooks::followUp).
    virtual void FollowUp(std::optional<double> V) = 0;

    RootsBlock roots_;

private:
    void calculate_Action() { roots_.Calculate(); }
    void Kelvin_Action() { roots_.Kelvin(); }
    void Celsius_Action() { roots_.Celsius(); }
    void Choice0_Action() { roots_.Choose(0); }
    void Choice2_Action() { roots_.Choose(2); }
    void Choice1_Action() { roots_.Choose(1); }
    void Clear_Action();
};
