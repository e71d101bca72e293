# The application icon reaches the window manager in all six sizes, PNG
# and bitmaps alike decoded with their colours and transparency.
source "$(dirname "$0")/lib.sh"

start_x 640x480
start_openbox
start_clock

# _NET_WM_ICON is a list of images: each its width, its height, then its
# pixels row by row as ARGB. Per image: its size, its top-left corner
# (outside the round face: transparent) and its centre (the red hub,
# 0xFFBF616A, in every size large enough to cover a whole pixel with it).
images=$(xprop -len 100000000 -id "$CLOCK_WINDOW" -notype 32c _NET_WM_ICON |
    sed 's/^[^=]*= //' | tr -d ' ' |
    awk -F, '{
        i = 1
        while (i < NF) {
            w = $i; h = $(i + 1)
            printf "%dx%d corner=%x centre=%x\n", w, h, $(i + 2), $(i + 2 + (h / 2) * w + w / 2)
            i += 2 + w * h
        }
    }')
expect_equal "$(echo "$images" | cut -d' ' -f1 | paste -sd' ')" \
    "256x256 128x128 64x64 48x48 32x32 16x16" "icon sizes"
expect_equal "$(echo "$images" | grep -c ' corner=0 ')" 6 "transparent corners"
expect_equal "$(echo "$images" | grep -c ' centre=ffbf616a$')" 5 "hub colour in the sizes from 32 up"
