#pragma once

#include "vglFrameBufferDevice.h"

namespace vorda {

// The rows first to end - 1 of a display; none when end <= first.
struct RowSpan {
    int first;
    int end;

    bool empty() const { return end <= first; }
    int rows() const { return empty() ? 0 : end - first; }
};

// A frame buffer that keeps the span of rows its drawing has touched since the span was last
// taken, so that a device showing the frame elsewhere need only carry those rows over. It
// starts with every row changed: nothing of it has been shown yet. Devices that show the
// whole frame each time derive from vglFrameBufferDevice and pay nothing for this.
class vglRowTrackingDevice : public vglFrameBufferDevice {
  public:
    vglRowTrackingDevice(const char* name, unsigned int u1, unsigned int u2, unsigned int u3,
                         unsigned int u4, int width, int height, int i3, int i4, int i5, int i6,
                         GraphicFunction::ColorType colorType, void* buffer);

    // The drawing operations of the frame buffer, each noting its rows first.
    void dot(int x, int y, unsigned int color) override;
    void fillRectangle(int x, int y, unsigned int width, unsigned int height,
                       unsigned int color) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern) override;
    void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                       const unsigned char* bits, unsigned int color1,
                       unsigned int color0) override;
    void fillRectangle(int x, int y, unsigned int width, unsigned int height, unsigned int color,
                       double opacity) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                    double opacity) override;
    void putPattern(int x, int y, unsigned int width, unsigned int height, void* pattern,
                    double* opacities) override;
    void putBitPattern(int x, int y, unsigned int width, unsigned int height,
                       const unsigned char* bits, unsigned int color1, double opacity1,
                       unsigned int color0, double opacity0) override;

    // Notes rows y to y + height - 1 as changed, as far as they lie on the display: for a
    // caller that writes into the buffer itself, or that wants rows shown again.
    void markRowsChanged(int y, unsigned int height);
    // The rows changed since the last call (every row at the first call); from now on none.
    RowSpan takeChangedRows();
    const RowSpan& changedRows() const { return changed; }

  private:
    RowSpan changed;
};

}  // namespace vorda
