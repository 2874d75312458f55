// Sound synthesis helpers and the Vorbis encoding.
#include "sound_synth.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "art_canvas.h"

// Makes mono sounds sample by sample and carries them to and from Ogg Vorbis in memory. The voices
// return plain float vectors, mixIn adds them into a SoundBuffer, finishSound sets the level of
// the sum and encodeVorbis compresses it. Sums may pass 1 while mixing, so finishSound belongs
// after the last mixIn. Here, samples outside the buffer are dropped unless `wrap` is set; the
// double remainder then also folds negative positions, so in a buffer of 100, 103 lands on 3 and
// -3 on 97.
void SoundBuffer::mixIn(const std::vector<float>& other, double seconds, float gain, bool wrap)
{
    const long start = long(std::lround(seconds * kSoundRate));
    const long n = long(samples.size());
    for (std::size_t i = 0; i < other.size(); ++i) {
        long at = start + long(i);
        if (wrap)
            at = ((at % n) + n) % n;
        if (at >= 0 && at < n)
            samples[std::size_t(at)] += gain * other[i];
    }
}

// Shares its counter with uniform, so a call to either moves both sequences on.
float HashNoise::next() { return unitFloat(hashMix(seed_, count_++)) * 2 - 1; }
float HashNoise::uniform() { return unitFloat(hashMix(seed_, count_++)); }

LowPass::LowPass(double cutoff) { setCutoff(cutoff); }
// The share of the gap to the input closed at each sample: about 0.40 for 1800 hertz. The filter's
// state is left alone, so the cutoff can change in the middle of a sound.
void LowPass::setCutoff(double cutoff) { a_ = float(1 - std::exp(-2 * M_PI * cutoff / kSoundRate)); }

BandPass::BandPass(double centre, double q) : damp_(float(1 / q)) { setCentre(centre); }
void BandPass::setCentre(double centre)
{
    // The centre is capped at 3675 hertz, a sixth of the rate, where f_ reaches 1; larger steps
    // would bring the filter towards instability.
    f_ = float(2 * std::sin(M_PI * std::min(centre, kSoundRate / 6.0) / kSoundRate));
}
float BandPass::operator()(float x)
{
    // The order matters: low_ uses the last sample's band_, high the new low_, and band_ the new
    // high. A larger q means less damping and a longer ring.
    low_ += f_ * band_;
    const float high = x - low_ - damp_ * band_;
    band_ += f_ * high;
    return band_;
}

std::vector<float> noiseBurst(std::uint32_t seed, double seconds, double centre, double q, double decay, double attack)
{
    std::vector<float> out(std::size_t(seconds * kSoundRate));
    HashNoise noise(seed);
    BandPass band(centre, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSoundRate;
        // Rises in a straight line from 0 over `attack`, so there is no click at the start, while
        // the decay brings it to 37 % after `decay` seconds.
        const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
        out[i] = float(band(noise.next()) * envelope);
    }
    return out;
}

std::vector<float> thump(std::uint32_t seed, double seconds, double startHz, double endHz, double decay)
{
    std::vector<float> out(std::size_t(seconds * kSoundRate));
    HashNoise noise(seed);
    LowPass edge(1800);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSoundRate;
        // Pitch falls faster than loudness. From 120 to 40 hertz with a decay of 0.25, it is down
        // to about 69 after 0.1 seconds.
        const double hz = endHz + (startHz - endHz) * std::exp(-t / (decay * 0.4));
        // The phase is summed step by step because the pitch changes; sin(2 pi hz t) with a moving
        // hz would sound at the wrong pitch.
        phase += 2 * M_PI * hz / kSoundRate;
        const double body = std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / decay);
        out[i] = float(body + 0.5 * edge(noise.next()) * std::exp(-t / 0.015));
    }
    return out;
}

std::vector<float> metalStrike(double seconds, double baseHz, double decay)
{
    // Each row is frequency ratio, gain and share of the decay. For 1000 hertz and a decay of 0.5
    // the second partial rings at 1590 hertz with a decay of 0.4. Above a base of about 2270 hertz
    // the top partial passes half the sample rate and folds back down.
    static constexpr double kPartials[][3] = {{1.0, 1.0, 1.0}, {1.59, 0.7, 0.8}, {2.14, 0.5, 0.6}, {2.92, 0.4, 0.4},
                                              {3.6, 0.25, 0.3}, {4.85, 0.2, 0.2}};
    std::vector<float> out(std::size_t(seconds * kSoundRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSoundRate;
        double v = 0;
        for (const auto& [ratio, gain, life] : kPartials)
            v += gain * std::sin(2 * M_PI * baseHz * ratio * t) * std::exp(-t / (decay * life));
        out[i] = float(v * std::min(1.0, t / 0.0005));
    }
    return out;
}

std::vector<float> brassNote(double seconds, double hz)
{
    std::vector<float> out(std::size_t(seconds * kSoundRate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSoundRate;
        const double vibrato = 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.25);
        // All harmonics read this one phase, so the vibrato bends them together.
        phase += 2 * M_PI * hz * vibrato / kSoundRate;
        // Brighter as the note swells, as a bugle does.
        const double swell = std::min(1.0, t / 0.05);
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(h * phase) / (h * (1.6 - 0.6 * swell));
        // The last 60 ms fall in a straight line to nothing: a one-second note starts to fade at
        // 0.94.
        const double release = std::min(1.0, (seconds - t) / 0.06);
        out[i] = float(v * swell * std::max(0.0, release) * (0.85 + 0.15 * std::exp(-t / 0.1)));
    }
    return out;
}

void finishSound(SoundBuffer& sound, double peakDb, bool fades)
{
    std::vector<float>& s = sound.samples;
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    // Silence can't be scaled to a peak, and the division below would be by zero.
    if (peak <= 0)
        throw ArtError("a silent sound");
    // peakDb is given as a positive number: 6 puts the peak at about 0.5.
    const float gain = float(std::pow(10.0, -peakDb / 20)) / peak;
    for (float& v : s)
        v *= gain;
    if (!fades)
        return;
    // 110 samples at this rate, or half of a very short sound, so that the two fades never
    // overlap.
    const std::size_t fade = std::min<std::size_t>(s.size() / 2, std::size_t(0.005 * kSoundRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

QByteArray encodeVorbis(const std::vector<float>& samples, std::uint32_t serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSoundRate, 0.3f) != 0)
        throw ArtError("the Vorbis encoder refuses its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask keeps the serial number from turning negative as an int.
    ogg_stream_init(&stream, int(serial & 0x7FFFFFFF));
    QByteArray out;
    ogg_page page;
    // Without `flush` a page comes out only once libogg has gathered enough for one; with it,
    // whatever is waiting is written.
    auto takePages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.append(reinterpret_cast<const char*>(page.header), page.header_len);
            out.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    takePages(true);  // the headers on pages of their own

    auto drain = [&] {
        ogg_packet packet;
        // The encoder looks ahead, so a chunk may yield several blocks or none; each finished
        // packet goes straight into the Ogg stream.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                takePages(false);
            }
        }
    };
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        // 10000 samples go in as 4096, 4096 and 1808. n is never 0 inside the loop, which matters
        // because a count of 0 tells the encoder that the sound has ended.
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Marks the end, after which the encoder gives up the blocks it held back; the final flush
    // writes the last, partly filled page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    takePages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

namespace {

// Only points at the bytes, which must outlive the decoder reading them.
struct MemoryFile {
    const QByteArray* bytes;
    qsizetype at = 0;
};

std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source)
{
    auto* file = static_cast<MemoryFile*>(source);
    const std::size_t n = std::min<std::size_t>(size * count, std::size_t(file->bytes->size() - file->at));
    std::memcpy(into, file->bytes->constData() + file->at, n);
    file->at += qsizetype(n);
    // Follows fread: the result counts items, not bytes, and 0 means the end.
    return size ? n / size : 0;
}

}  // namespace

std::vector<float> decodeVorbis(const QByteArray& bytes)
{
    MemoryFile file{&bytes};
    OggVorbis_File vorbis;
    // With no seek function the stream is read once from front to back, and with no close function
    // ov_clear leaves the bytes alone.
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    std::vector<float> out;
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vorbis, &pcm, 4096, &section);
        // 0 is the end and a negative value an error; either way the samples decoded so far are
        // returned.
        if (n <= 0)
            break;
        // Takes the first channel only, which is all that encodeVorbis writes.
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vorbis);
    return out;
}
