/*
 * Encodes mono samples with LAME at a constant bit rate and gathers the MP3 in a string. The order
 * matters: settings, then the chunks, then the flush, and last the tag, which can only be complete
 * once all frames are out.
 */
#include "assetc/Mp3.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <lame/lame.h>

namespace zubrix::assetc {
namespace {

constexpr int BIT_RATE = 96;  // kbit/s, plenty for mono synthesised sound
constexpr int QUALITY = 2;    // 0 best .. 9 fastest
// Samples for each call of the encoder; 20000 samples go in as 8192, 8192 and 3616.
constexpr std::size_t CHUNK = 8192;

}  // namespace

std::string encodeMp3(const std::vector<float>& samples, int sampleRate) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("the MP3 encoder cannot start");
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), BIT_RATE);
    lame_set_quality(lame.get(), QUALITY);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("the MP3 encoder refuses its settings");

    std::string mp3;
    // LAME's worst case for a chunk is a quarter more bytes than samples, plus 7200: here 17440
    // bytes.
    std::vector<unsigned char> buffer(CHUNK + CHUNK / 4 + 7200);
    for (std::size_t at = 0; at < samples.size(); at += CHUNK) {
        const int count = static_cast<int>(std::min(CHUNK, samples.size() - at));
        // The input has one channel, so the same samples stand in for left and right.
        const int written =
            lame_encode_buffer_ieee_float(lame.get(), samples.data() + at, samples.data() + at, count,
                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) throw std::runtime_error("the MP3 encoder failed");
        mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    // Brings out the samples that the encoder still holds back; without it the end of the sound
    // would be lost.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) throw std::runtime_error("the MP3 encoder failed");
    mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));

    // The encoder left room for this tag in its first frame.
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    // Overwrites bytes in place, so the length stays the same.
    if (tagSize > 0 && tagSize <= mp3.size()) std::memcpy(mp3.data(), buffer.data(), tagSize);
    return mp3;
}

}  // namespace zubrix::assetc
