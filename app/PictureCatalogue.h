#pragma once
// The program's numbered pictures (ids 168..217 without 198): each is read
// from the resources when the first window that shows it is built, and kept
// until exit. A picture the resources lack leaves its area blank and is asked
// for again the next time a window wants it.

#include <QSvgRenderer>
#include <functional>
#include <memory>
#include <vector>

/// A picture, shared by the catalogue and every control that shows it.
using PictureRef = std::shared_ptr<QSvgRenderer>;

// id, accessor name
#define TIRVEL_PICTURES(X)                                                                              \
    X(168, Logo10) X(169, EoS_268) X(170, aT_228) X(171, kappa_293) X(172, H2O_42) X(173, Acrit_186)     \
    X(174, Bcrit_168) X(175, Amix_155) X(176, Bmix_121) X(177, Aij_153) X(178, CO2_42) X(179, N2_27)     \
    X(180, H2S_39) X(181, NH3_41) X(182, H2_27) X(183, O2_29) X(184, CO_35) X(185, CH4_42)               \
    X(186, C2H6_48) X(187, C3H8_48) X(188, iC4H10_66) X(189, nC4H10_72) X(190, iC5H12_66)               \
    X(191, nC5H12_72) X(192, nC6H14_72) X(193, nC7H16_72) X(194, nC8H18_72) X(195, nC9H20_72)           \
    X(196, nC10H22_79) X(197, Vapour) X(199, spinodal_295) X(200, AVV_161) X(201, ANV_166)              \
    X(202, dpdv_322) X(203, dpdv2_441) X(204, vc_249) X(205, Tc_204) X(206, S_163) X(207, Pc_232)       \
    X(208, a_232) X(209, b_158) X(210, Entropy_148) X(211, Helmholtz_127) X(212, Energy_215)            \
    X(213, Enthalpy_161) X(214, Gibbs_214) X(215, chem_129) X(216, gas_354) X(217, Ar_31)

namespace PictureCatalogue {

/// The picture with this id from the cache, read from the resource store on
/// first use; empty when the store has none (then asked for again next time).
PictureRef Picture(int id);

#define TIRVEL_PICTURE_ACCESSOR(id, name) \
    inline PictureRef name() { return Picture(id); }
TIRVEL_PICTURES(TIRVEL_PICTURE_ACCESSOR)
#undef TIRVEL_PICTURE_ACCESSOR

/// The 49 ids in ascending order.
const std::vector<int>& Ids();

/// Empties every cache, in id order; controls keep the pictures they show.
void ReleaseAll();

/// Reads a picture from the application's resources (":/pictures/<id>.svg");
/// empty when there is none.
PictureRef GetPicture(int id);

/// Where pictures are read from: GetPicture unless replaced (tests use this
/// to count reads or to take a picture away). An empty function restores it.
void SetPictureStore(std::function<PictureRef(int)> store);

}  // namespace PictureCatalogue
