#pragma once
// The isochore window: pressures along the molar volume of the pressure
// window over a range of temperatures, as a table and as a text file.

#include "app/Window.h"

class Isochore : public Window {
    Q_OBJECT
public:
    Isochore();

private:
    void calculate_Action();
    void Export_Action();
    void Event_Activate() override;

    /// A field's temperature or step; NaN for a field that still shows the
    /// refusal message, so that it is refused again rather than read as 0.
    double GridInput(const char* name) const;
    /// Writes "put number" into each refused field; true when any was.
    bool MarkRefusedFields(bool minimum, bool maximum, bool interval);
    /// The molar volume MolarVolumes[0] and the density there, or "no
    /// solution" for each where it is no state of the fluid.
    void ShowMolarVolume();
    /// The export report in its one-line label: head + folder + tail, the
    /// folder elided in its middle where the line is too short (head and
    /// tail, the file name among them, stay whole), `path` as the tooltip.
    void ReportExport(const QString& head, const QString& folder, const QString& tail, const QString& path);
};
