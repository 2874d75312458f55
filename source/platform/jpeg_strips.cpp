// The band-by-band JPEG writer: libjpeg's compressor writing through a buffer into a save file,
// which replaces the old file only when the picture is complete.
#include "platform/jpeg_strips.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace platform {

namespace {

// Compresses a picture handed over in bands of rows, so the whole of it never has to be in memory
// here. The order is begin, then writeRows until every row has been given, then finish; rows pass
// through libjpeg into a fixed buffer, which is written to a save file each time it fills. Library
// errors come back by a long jump to the step that made the call, and file errors are remembered
// in a flag checked around each step. A failure discards the new file and ends the picture, so
// only begin can start again.
constexpr std::size_t kOutputBufferSize = 1 << 16;

void setError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

}  // namespace

// Lives on the heap and stays at one address, which matters because the compressor keeps pointers
// to the error manager and destination inside it.
struct JpegStripWriter::Impl {
    // The library reports a fatal error by calling error_exit, which must not return: it jumps
    // back to the guarded call.
    struct ErrorManager {
        // Must stay the first member: errorExit gets a pointer to this part and casts it to the
        // whole ErrorManager.
        jpeg_error_mgr base{};
        std::jmp_buf jump{};
        char message[JMSG_LENGTH_MAX]{};
    };
    struct Destination {
        // First for the same reason, so that the callbacks can get from info->dest to owner.
        jpeg_destination_mgr base{};
        Impl* owner = nullptr;
    };

    jpeg_compress_struct info{};
    ErrorManager errors;
    Destination destination;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kOutputBufferSize);
    QSaveFile file;
    // created says the compressor needs destroying, started that it accepts rows, failed that the
    // output is lost.
    bool created = false;
    bool started = false;
    bool failed = false;
    std::string failure;
    int width = 0;
    int height = 0;
    int rows = 0;

    static void errorExit(j_common_ptr common)
    {
        auto* manager = reinterpret_cast<ErrorManager*>(common->err);
        (*common->err->format_message)(common, manager->message);
        // The message is formatted before the jump, since the caller reads it from the manager
        // afterwards.
        std::longjmp(manager->jump, 1);
    }
    // Silences the library's warnings, which would otherwise go to stderr.
    static void outputMessage(j_common_ptr) {}

    static void initDestination(j_compress_ptr info)
    {
        Impl* self = reinterpret_cast<Destination*>(info->dest)->owner;
        info->dest->next_output_byte = self->buffer.data();
        info->dest->free_in_buffer = self->buffer.size();
    }
    static boolean emptyBuffer(j_compress_ptr info)
    {
        Impl* self = reinterpret_cast<Destination*>(info->dest)->owner;
        // The library calls this when the buffer is full, so all of it is written, whatever
        // free_in_buffer says. Returning TRUE lets compression go on; FALSE would suspend it.
        self->flush(self->buffer.size());
        initDestination(info);
        return TRUE;
    }
    static void termDestination(j_compress_ptr info)
    {
        Impl* self = reinterpret_cast<Destination*>(info->dest)->owner;
        // Only the used part is left to write: with 60000 of 65536 bytes free, that is 5536.
        self->flush(self->buffer.size() - info->dest->free_in_buffer);
    }

    // A failed write is remembered and reported by the next call; the compressor goes on into
    // the void meanwhile.
    void flush(std::size_t bytes)
    {
        if (failed || bytes == 0)
            return;
        if (file.write(reinterpret_cast<const char*>(buffer.data()), static_cast<qint64>(bytes)) !=
            static_cast<qint64>(bytes)) {
            failed = true;
            failure = file.errorString().toStdString();
        }
    }

    // Each guarded step holds no object with a destructor, since a jump leaves it mid-way.
    bool start(int quality)
    {
        // setjmp gives 0 when first passed and 1 after errorExit jumps back. Each step sets its
        // own target, because a jump into a function that has already returned is undefined.
        if (setjmp(errors.jump) != 0)
            return false;
        jpeg_create_compress(&info);
        created = true;
        info.dest = &destination.base;
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so that is set before; they also reset the
        // density, so that is set after.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
        info.density_unit = 1;  // 96 dots per inch, as the screen
        info.X_density = 96;
        info.Y_density = 96;
        jpeg_start_compress(&info, TRUE);
        started = true;
        return true;
    }
    bool writeScanlines(const std::uint8_t* rgb, int count)
    {
        if (setjmp(errors.jump) != 0)
            return false;
        // Rows are packed with no padding: at a width of 100 each takes 300 bytes, and row 2
        // starts at byte 600.
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        for (int r = 0; r < count; ++r) {
            // The library's interface takes non-const rows but only reads them.
            JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * static_cast<std::size_t>(r));
            jpeg_write_scanlines(&info, &row, 1);
        }
        return true;
    }
    bool complete()
    {
        if (setjmp(errors.jump) != 0)
            return false;
        // This writes out the remaining data through termDestination, so a file error can still
        // appear during the call; finish checks for it afterwards.
        jpeg_finish_compress(&info);
        return true;
    }
    void destroy()
    {
        if (created)
            jpeg_destroy_compress(&info);
        created = false;
        started = false;
    }
    // Common end of a failed step. The first reason is kept over later ones, the compressor is
    // released and the new file dropped. Since destroy clears started, later writeRows and finish
    // calls answer that no picture is begun.
    bool fail(std::string* error, const std::string& reason)
    {
        failed = true;
        if (failure.empty())
            failure = reason;
        setError(error, failure);
        destroy();
        file.cancelWriting();
        return false;
    }
};

JpegStripWriter::JpegStripWriter() = default;

JpegStripWriter::~JpegStripWriter() { abandon(); }

bool JpegStripWriter::begin(const std::string& utf8Path, int width, int height, int quality, std::string* error)
{
    // A picture still in progress is dropped, even if the new size is then refused.
    abandon();
    if (width < 1 || height < 1 || width > kMaxJpegSide || height > kMaxJpegSide) {
        setError(error, "picture size outside what a JPEG file can hold");
        return false;
    }
    d_ = std::make_unique<Impl>();
    Impl& d = *d_;
    d.width = width;
    d.height = height;
    d.file.setFileName(QString::fromUtf8(utf8Path.data(), static_cast<qsizetype>(utf8Path.size())));
    if (!d.file.open(QIODevice::WriteOnly)) {
        setError(error, d.file.errorString().toStdString());
        d_.reset();
        return false;
    }
    // The error manager has to be in place before start creates the compressor, which reports
    // through it. jpeg_std_error fills in all the callbacks, so ours are set after it.
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = &Impl::errorExit;
    d.errors.base.output_message = &Impl::outputMessage;
    d.destination.owner = &d;
    d.destination.base.init_destination = &Impl::initDestination;
    d.destination.base.empty_output_buffer = &Impl::emptyBuffer;
    d.destination.base.term_destination = &Impl::termDestination;
    if (!d.start(quality))
        return d.fail(error, d.errors.message);
    return true;
}

bool JpegStripWriter::writeRows(const std::uint8_t* rgb, int rows, std::string* error)
{
    if (!d_ || !d_->started) {
        setError(error, "no picture begun");
        return false;
    }
    Impl& d = *d_;
    if (d.failed)
        return d.fail(error, d.failure);
    // Compared with the rows still missing, which avoids overflow in a sum: with 96 of 100 rows
    // written, 8 more are refused because 4 remain. Asking for too many ends the picture.
    if (rows < 0 || rgb == nullptr || rows > d.height - d.rows)
        return d.fail(error, "more rows than the picture has");
    if (!d.writeScanlines(rgb, rows))
        return d.fail(error, d.errors.message);
    d.rows += rows;
    // A full buffer may have been flushed during this call, so a failed write is reported here
    // without waiting for the next one.
    if (d.failed)
        return d.fail(error, d.failure);
    return true;
}

bool JpegStripWriter::finish(std::string* error)
{
    if (!d_ || !d_->started) {
        setError(error, "no picture begun");
        return false;
    }
    Impl& d = *d_;
    // libjpeg treats finishing with rows missing as an error, so this is caught first with a
    // clearer reason.
    if (d.rows != d.height)
        return d.fail(error, "picture incomplete");
    if (d.failed || !d.complete())
        return d.fail(error, d.failed ? d.failure : std::string(d.errors.message));
    if (d.failed)
        return d.fail(error, d.failure);
    // The compressor is released before the commit, when its last bytes are already in the file.
    d.destroy();
    if (!d.file.commit()) {
        setError(error, d.file.errorString().toStdString());
        d_.reset();
        return false;
    }
    d_.reset();
    return true;
}

// Does nothing when no picture is held, so begin and the destructor can call it in any state.
void JpegStripWriter::abandon()
{
    if (!d_)
        return;
    d_->destroy();
    d_->file.cancelWriting();
    d_.reset();
}

// Zero again after finish or abandon, since both drop the state; after a failed writeRows the
// count stays until the next begin.
int JpegStripWriter::rowsWritten() const { return d_ ? d_->rows : 0; }

}  // namespace platform
