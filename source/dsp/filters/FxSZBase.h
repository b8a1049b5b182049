#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "dsp/lanes/Lanes.h"
#include "dsp/lanes/ForEachIndex.h"
#include "dsp/FxModuleBase.h"
#include "dsp/RampLength.h"
#include "dsp/StagesTogether.h"

namespace trakvel
{
/** A filter stage: an analog transfer function turned into a digital recursive filter. Each
    order is its own class (FxSZBaseOrder), and owners design through the class they hold. */
class FxSZBase : public FxModuleBase
{
};

/** Filter stage of order N (1 to 4): bilinear transform at the stage's sample rate (no
    pre-warping), direct form I in double precision on one or two channels, and a linear glide of
    the digital coefficients over the ramp length whenever a new design arrives.

    Contract: setSampleRate picks the ramp length only; the owner designs through update() and
    setAnalogCoefficients(). The first design after resetSmoothing() applies at once, later ones
    glide over L samples from the block after the design. Processing is in place, allocation-free,
    and follows the arithmetic order of the difference equation exactly. clearState() keeps the
    coefficients; resetSmoothing() zeroes them (the stage outputs silence until the next design). */
template <int N>
class FxSZBaseOrder : public FxSZBase
{
    static_assert (N >= 1 && N <= 4, "filter stages have order 1 to 4");

public:
    static constexpr int kOrder = N;
    static constexpr std::size_t kSize = static_cast<std::size_t> (N);
    /** a1..aN followed by b0..bN. */
    static constexpr std::size_t kNumCoefficients = 2 * kSize + 1;
    using Coefficients = std::array<double, kNumCoefficients>;

    FxSZBaseOrder()
    {
        setRampLength (2048);
        FxSZBaseOrder::clearState();
        FxSZBaseOrder::resetSmoothing();
    }

    void setSampleRate (float rate) override
    {
        DspBase::setSampleRate (rate);
        setRampLength (rampLengthForSampleRate (rate));
    }

    void clearState() override
    {
        for (auto& channel : history)
            channel = {};
    }

    void resetSmoothing() override
    {
        target = {};
        current = {};
        increment = {};
        rawA0 = 1.0;
        rampCounter = 0;
        applyAtOnce = true;
        pending = false;
    }

    /** Designs the digital filter from an analog one, numerator(s) / denominator(s). Both arrays
        hold order + 1 coefficients, constant term first. */
    void setAnalogCoefficients (const double* denominator, const double* numerator)
    {
        const double k = 2.0 * static_cast<double> (sampleRate);
        const double a0 = bilinearCoefficient (denominator, k, 0);
        for (std::size_t i = 1; i <= kSize; ++i)
            target[i - 1] = bilinearCoefficient (denominator, k, i) / a0;
        for (std::size_t i = 0; i <= kSize; ++i)
            target[kSize + i] = bilinearCoefficient (numerator, k, i) / a0;
        rawA0 = a0;

        if (applyAtOnce)
        {
            current = target;
            applyAtOnce = false;
        }
        pending = true;
    }

    /** One block of the filter on T (double: the first channel; Lanes<2>: both), with the
        coefficients and histories held in locals: step() takes the samples in order, finish()
        stores the state back. Every stage of a model has such a run, so that the model can run
        its stages in one loop, sample by sample (see StagesTogether.h). */
    template <typename T>
    class Run
    {
    public:
        explicit Run (FxSZBaseOrder& filter) : stage (filter)
        {
            stage.startBlock();
            rampCounter = stage.rampCounter;
            rampLength = stage.rampLength;
            forEachIndex<kNumCoefficients> ([this] (std::size_t i)
            {
                c[i] = splat<T> (stage.current[i]);
                glideStep[i] = splat<T> (stage.increment[i]);
            });
            forEachIndex<kSize> ([this] (std::size_t i)
            {
                if constexpr (std::is_same_v<T, double>)
                {
                    x[i] = stage.history[0].x[i];
                    y[i] = stage.history[0].y[i];
                }
                else
                {
                    x[i] = Lanes<2> { stage.history[0].x[i], stage.history[1].x[i] };
                    y[i] = Lanes<2> { stage.history[0].y[i], stage.history[1].y[i] };
                }
            });
        }

        /** The next output sample as the stage writes it: rounded to single precision. */
        T step (T input)
        {
            if (rampCounter < rampLength)
                glide();
            return roundedToFloat (filterSample (c, input, x, y));
        }

        void finish()
        {
            stage.rampCounter = static_cast<std::int16_t> (rampCounter);
            forEachIndex<kNumCoefficients> ([this] (std::size_t i) { stage.current[i] = firstLane (c[i]); });
            forEachIndex<kSize> ([this] (std::size_t i)
            {
                if constexpr (std::is_same_v<T, double>)
                {
                    stage.history[0].x[i] = x[i];
                    stage.history[0].y[i] = y[i];
                }
                else
                {
                    stage.history[0].x[i] = x[i][0];
                    stage.history[1].x[i] = x[i][1];
                    stage.history[0].y[i] = y[i][0];
                    stage.history[1].y[i] = y[i][1];
                }
            });
        }

    private:
        /** One sample time of the coefficient glide; its last step lands on the target exactly. */
        void glide()
        {
            ++rampCounter;
            if (rampCounter == rampLength)
                forEachIndex<kNumCoefficients> ([this] (std::size_t i) { c[i] = splat<T> (stage.target[i]); });
            else
                forEachIndex<kNumCoefficients> ([this] (std::size_t i) { c[i] = c[i] + glideStep[i]; });
        }

        FxSZBaseOrder& stage;
        int rampCounter, rampLength;
        std::array<T, kNumCoefficients> c, glideStep;
        std::array<T, kSize> x, y;
    };

    Run<Lanes<2>> stereoRun() { return Run<Lanes<2>> (*this); }
    Run<double> monoRun() { return Run<double> (*this); }

    void processStereo (float* left, float* right, int numSamples) override { together::run (left, right, numSamples, *this); }
    void processMono (float* samples, int numSamples) override { together::run (samples, nullptr, numSamples, *this); }

private:
    friend struct FilterStageProbe;
    struct ChannelHistory
    {
        std::array<double, kSize> x {}; // x[n-1] .. x[n-N]
        std::array<double, kSize> y {}; // y[n-1] .. y[n-N]
    };

    static constexpr double kFlushOffset = 1e-20;

    void setRampLength (int length)
    {
        rampLength = length;
        inverseRampLength = 1.0 / static_cast<double> (length);
    }

    /** Coefficient of z^-n of P(K (1 - z^-1)/(1 + z^-1)) (1 + z^-1)^N. */
    static double bilinearCoefficient (const double* polynomial, double k, std::size_t n)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i <= kSize; ++i)
            sum = sum
                  + polynomial[i] * integerPower (k, static_cast<int> (i))
                        * substitutionWeight (static_cast<int> (i), static_cast<int> (n));
        return sum;
    }

    static double substitutionWeight (int i, int n)
    {
        double weight = 0.0;
        const int first = i + n - N > 0 ? i + n - N : 0;
        const int last = i < n ? i : n;
        for (int j = first; j <= last; ++j)
        {
            const double sign = (j % 2 == 0) ? 1.0 : -1.0;
            const double chooseI = factorial (i) / (factorial (j) * factorial (i - j));
            const double chooseRest = factorial (N - i) / (factorial (n - j) * factorial (N - i - n + j));
            weight = weight + sign * chooseI * chooseRest;
        }
        return weight;
    }

    static double factorial (int n)
    {
        double result = 1.0;
        for (int i = 2; i <= n; ++i)
            result = result * static_cast<double> (i);
        return result;
    }

    /** base^exponent by repeated squaring. */
    static double integerPower (double base, int exponent)
    {
        double result = 1.0;
        while (exponent > 0)
        {
            if ((exponent & 1) != 0)
                result = result * base;
            base = base * base;
            exponent >>= 1;
        }
        return result;
    }

    void startBlock()
    {
        if (! pending)
            return;
        pending = false;
        rampCounter = 0;
        for (std::size_t i = 0; i < current.size(); ++i)
            increment[i] = (target[i] - current[i]) * inverseRampLength;
    }

    template <typename T>
    static T filterSample (const std::array<T, kNumCoefficients>& c, T input, std::array<T, kSize>& x, std::array<T, kSize>& y)
    {
        T sum = c[kSize] * input;
        forEachIndex<kSize> ([&] (std::size_t i) { sum = sum + c[kSize + 1 + i] * x[i]; });
        forEachIndex<kSize> ([&] (std::size_t i) { sum = sum - c[i] * y[i]; });
        sum = (sum - splat<T> (kFlushOffset)) + splat<T> (kFlushOffset);

        forEachIndex<kSize - 1> ([&] (std::size_t k)
        {
            const std::size_t i = kSize - 1 - k;
            x[i] = x[i - 1];
            y[i] = y[i - 1];
        });
        x[0] = input;
        y[0] = sum;
        return sum;
    }


    static double firstLane (double value) { return value; }
    static double firstLane (Lanes<2> value) { return value[0]; }

    double rawA0 = 1.0;
    Coefficients target {};
    Coefficients current {};
    Coefficients increment {};
    std::array<ChannelHistory, 2> history {};
    std::int16_t rampCounter = 0;
    bool applyAtOnce = true;
    int rampLength = 2048;
    bool pending = false;
    double inverseRampLength = 1.0 / 2048.0;
};

using FxSZBase1 = FxSZBaseOrder<1>;
using FxSZBase2 = FxSZBaseOrder<2>;
using FxSZBase3 = FxSZBaseOrder<3>;
using FxSZBase4 = FxSZBaseOrder<4>;

extern template class FxSZBaseOrder<1>;
extern template class FxSZBaseOrder<2>;
extern template class FxSZBaseOrder<3>;
extern template class FxSZBaseOrder<4>;
} // namespace trakvel
