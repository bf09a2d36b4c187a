#include "engine/stability/Matrix.h"

#include <algorithm>
#include <utility>

namespace Globals {

Matrix::Matrix(int order)
    : order_(std::max(order, 0)),
      data_(static_cast<std::size_t>(order_) * static_cast<std::size_t>(order_), 0.0)
{
}

Matrix::Matrix(std::initializer_list<std::initializer_list<double>> rows)
{
    std::size_t n = rows.size();
    for (const auto& row : rows) n = std::min(n, row.size());
    order_ = static_cast<int>(n);
    data_.assign(n * n, 0.0);
    int r = 0;
    for (const auto& row : rows) {
        if (r == order_) break;
        int c = 0;
        for (double v : row) {
            if (c == order_) break;
            (*this)(r, c++) = v;
        }
        ++r;
    }
}

void Matrix::SwapRows(int r, int s)
{
    if (r == s) return;
    for (int c = 0; c < order_; ++c) std::swap((*this)(r, c), (*this)(s, c));
}

}  // namespace Globals
