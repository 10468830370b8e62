/*
 * Copying folds a rectangle's position into its edges, but an assigned-to rectangle still adds its
 * own: a left edge of 5 assigned at position 3 reads 8.
 */
#include "world/Rect.h"

CRect::CRect(float left, float top, float right, float bottom)
    : m_fLeft(left), m_fTop(top), m_fRight(right), m_fBottom(bottom) {}

CRect::CRect(const CRect& r) : m_fLeft(r.Left()), m_fTop(r.Top()), m_fRight(r.Right()), m_fBottom(r.Bottom()) {}

CRect& CRect::operator=(const CRect& r) {
    // Read all four first: r may be this rectangle.
    const float left = r.Left(), top = r.Top(), right = r.Right(), bottom = r.Bottom();
    m_fLeft = left;
    m_fTop = top;
    m_fRight = right;
    m_fBottom = bottom;
    return *this;
}
