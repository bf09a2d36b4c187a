#pragma once
// Dense square matrix of doubles, indexed from 0, for the stability criteria.

#include <cassert>
#include <initializer_list>
#include <vector>

namespace Globals {

/// Square matrix of order n (indices 0..n−1 in both directions), stored row
/// by row. Order 0 is the empty matrix: it stands for "no species present"
/// in the stability functions, and its determinant is the empty product 1.
class Matrix {
public:
    Matrix() = default;

    /// Zero matrix of the given order; a negative order gives the empty matrix.
    explicit Matrix(int order);

    /// Matrix from rows, e.g. {{1, 2}, {3, 4}}. Ragged rows give the leading
    /// square block that every row covers.
    Matrix(std::initializer_list<std::initializer_list<double>> rows);

    int Order() const { return order_; }
    bool Empty() const { return order_ == 0; }

    double& operator()(int r, int c)
    {
        assert(r >= 0 && r < order_ && c >= 0 && c < order_);
        return data_[static_cast<std::size_t>(r) * static_cast<std::size_t>(order_) +
                     static_cast<std::size_t>(c)];
    }
    double operator()(int r, int c) const
    {
        assert(r >= 0 && r < order_ && c >= 0 && c < order_);
        return data_[static_cast<std::size_t>(r) * static_cast<std::size_t>(order_) +
                     static_cast<std::size_t>(c)];
    }

    /// Interchanges rows r and s.
    void SwapRows(int r, int s);

    /// Element-wise equality, so NaN elements compare unequal.
    friend bool operator==(const Matrix& a, const Matrix& b)
    {
        return a.order_ == b.order_ && a.data_ == b.data_;
    }

private:
    int order_ = 0;
    std::vector<double> data_;
};

}  // namespace Globals
