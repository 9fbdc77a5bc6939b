#pragma once

// A progress display whose fill is written and read back as one number.
class IProgressSlider {
public:
    virtual ~IProgressSlider() = default;
    virtual float Fill() const = 0;
    virtual void SetFill(float value) = 0;

protected:
    IProgressSlider() = default;
    IProgressSlider(const IProgressSlider&) = default;
    IProgressSlider& operator=(const IProgressSlider&) = default;
};
