#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

// Text drawn by SDL's software renderer on a surface of the test's own size,
// with SDL_ttf started for the test and stopped after it.
class TextSurfaceFixture : public ::testing::Test {
  protected:
    explicit TextSurfaceFixture(int width = 1280, int height = 720) : mWidth(width), mHeight(height) {}
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        mSdl = SDL_CreateSoftwareRenderer(mSurface);
        ASSERT_TRUE(mSdl);
    }
    void TearDown() override {
        SDL_DestroyRenderer(mSdl);
        SDL_FreeSurface(mSurface);
        TTF_Quit();
    }
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mSdl = nullptr;

  private:
    int mWidth;
    int mHeight;
};
